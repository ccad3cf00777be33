# Warnings for our own targets, and the sanitizer build for everything.

if(ENABLE_SANITIZERS)
    set(_san_flags -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_compile_options(${_san_flags})
    add_link_options(-fsanitize=address,undefined)
endif()

# project_warnings(<target>): strict warnings on a target of this project.
function(project_warnings target)
    target_compile_options(${target} PRIVATE
        -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
        -Wnon-virtual-dtor -Woverloaded-virtual -Wold-style-cast)
    if(WARNINGS_AS_ERRORS)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# add_qt_test(<name> SOURCES ... LIBS ...): a QtTest executable run offscreen by ctest.
function(add_qt_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    qt_add_executable(${name} ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES WIN32_EXECUTABLE OFF MACOSX_BUNDLE OFF)
    target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
    project_warnings(${name})
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_ASSUME_STDERR_HAS_CONSOLE=1"
        TIMEOUT 600)
endfunction()

# add_x11_test(<name> <script> <args>...): a shell test run in a real X server
# (Xvfb), driven by xdotool and checked on screenshots taken with import.
find_program(XVFB_RUN xvfb-run)
find_program(XDOTOOL xdotool)
find_program(IMPORT import)
function(add_x11_test name script)
    if(NOT (XVFB_RUN AND XDOTOOL AND IMPORT))
        message(WARNING "xvfb-run, xdotool or import missing: ${name} is not registered")
        return()
    endif()
    add_test(NAME ${name}
        COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x1024x24" ${script} ${ARGN})
    set_tests_properties(${name} PROPERTIES TIMEOUT 120)
endfunction()
