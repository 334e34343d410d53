if(TARGET host_ExplorerPreviewTest)
    add_dependencies(host_ExplorerPreviewTest KestPreviewHandler)
    target_compile_definitions(host_ExplorerPreviewTest PRIVATE CINDRAL_BUILD_DIR="${PROJECT_BINARY_DIR}")
endif()
