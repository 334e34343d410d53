if(NOT CINDRAL_SANITIZE)
    # The long session imports STEP files of its own making.
    target_link_libraries(host_LongSessionTest PRIVATE fixtures_StepImport)
    target_compile_definitions(host_StartAndQuitTest PRIVATE CINDRAL_CMAKE="${CMAKE_COMMAND}"
        CINDRAL_BUILD_DIR="${PROJECT_BINARY_DIR}" CINDRAL_INSTALL_DIR="${CINDRAL_INSTALL_DIR}")
endif()
