# The tests write their own STEP files.
target_link_libraries(fixture_code_StepImport PRIVATE OpenCascadeStep)
set_property(TEST StepImport APPEND PROPERTY ENVIRONMENT
             LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_LIST_DIR}/leaks.supp)
