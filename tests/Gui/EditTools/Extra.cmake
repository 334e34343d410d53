# The move tool's test reads the saved job back.
target_link_libraries(fixtures_EditTools INTERFACE fixtures_JobWriter)
