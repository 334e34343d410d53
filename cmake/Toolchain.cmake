# Language level, warnings, sanitizers, and the tools that make a rebuild quick.

set(CMAKE_CXX_STANDARD 17)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_WINDOWS_EXPORT_ALL_SYMBOLS ON)
add_compile_definitions(QT_NO_KEYWORDS)

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE})
endif()

if(NOT MSVC)
    set(CMAKE_CXX_FLAGS_RELEASE "-O2 -g1")
    set(CMAKE_CXX_FLAGS_DEBUG "-O1 -g1")
    # No fused multiply-add: a job must have the same bytes on every processor.
    add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Woverloaded-virtual -Werror
                        -Wno-missing-field-initializers -ffp-contract=off -fno-semantic-interposition)
    find_program(MOLD mold)
    if(MOLD)
        add_link_options(-fuse-ld=mold)
    endif()
    if(CINDRAL_SANITIZE)
        add_compile_options(-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize=vptr,function
                            -fno-sanitize-recover=all -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS)
        add_link_options(-fsanitize=address,undefined)
    else()
        add_link_options(LINKER:--no-undefined)
    endif()
endif()
