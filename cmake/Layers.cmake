# Each source folder is one shared library in the module folder, so that both Python modules and the tests
# see one copy of its state.

set(CINDRAL_MODULE_DIR ${PROJECT_BINARY_DIR}/Mod/Cindral)
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)

# cindral_layer(<Name> [MOC] [USES <lower layers>] [PUBLIC <libraries>] [PRIVATE <libraries>] [EXCLUDE <regex>])
#
# Makes the library Cindral<Name> of all sources below the current folder.
function(cindral_layer name)
    cmake_parse_arguments(LAYER "MOC" "EXCLUDE" "USES;PUBLIC;PRIVATE" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp *.h)
    list(FILTER sources EXCLUDE REGEX "/node_modules/")
    if(LAYER_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "${LAYER_EXCLUDE}")
    endif()

    list(TRANSFORM LAYER_USES PREPEND Cindral)
    foreach(lower IN LISTS LAYER_USES)
        if(NOT TARGET ${lower})
            message(FATAL_ERROR "${name} may not use ${lower}, which lies above it")
        endif()
    endforeach()

    set(target Cindral${name})
    add_library(${target} SHARED ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${LAYER_USES} ${LAYER_PUBLIC} PRIVATE ${LAYER_PRIVATE})
    set_target_properties(${target} PROPERTIES AUTOMOC ${LAYER_MOC}
                          LIBRARY_OUTPUT_DIRECTORY ${CINDRAL_MODULE_DIR}/lib)
    # moc runs again only when a file that it knows has changed, and would miss a header that is new.
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
endfunction()
