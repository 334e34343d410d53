# The tests write their own STEP files.
target_link_libraries(fixture_code_StepImport PRIVATE OpenCascadeStep)
