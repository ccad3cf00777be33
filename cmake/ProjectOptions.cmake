# Warnings for our own targets, the sanitizer build for everything, and the
# helpers that register the offscreen Qt tests and the real-X tests.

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

# add_offscreen_test(<name> <target>): runs the test executable <target> under
# ctest as <name>, on Qt's offscreen platform.
function(add_offscreen_test name target)
    add_test(NAME ${name} COMMAND ${target})
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_ASSUME_STDERR_HAS_CONSOLE=1"
        TIMEOUT 600)
endfunction()

# add_qt_test(<name> SOURCES ... LIBS ...): a QtTest executable run offscreen by ctest.
function(add_qt_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    qt_add_executable(${name} ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES WIN32_EXECUTABLE OFF MACOSX_BUNDLE OFF)
    target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
    project_warnings(${name})
    add_offscreen_test(${name} ${name})
endfunction()

# add_x11_test(<name> <script> <args>... [WITHOUT_WINDOW_MANAGER_ONLY]
#              [PROPERTIES <test property> <value>...]): a shell test run in a
# real X server (Xvfb), driven by xdotool and checked on screenshots taken with
# import. It is registered twice: <name> on the bare server and <name>_openbox
# under the openbox window manager, unless WITHOUT_WINDOW_MANAGER_ONLY says the
# window manager changes nothing it checks. PROPERTIES apply to both, after the
# default time-out of 120 s.
find_program(XVFB_RUN xvfb-run)
find_program(XDOTOOL xdotool)
find_program(IMPORT import)
find_program(OPENBOX openbox)
find_program(DBUS_RUN_SESSION dbus-run-session)
function(add_x11_test name script)
    cmake_parse_arguments(PARSE_ARGV 2 X11 "WITHOUT_WINDOW_MANAGER_ONLY" "" "PROPERTIES")
    if(NOT (XVFB_RUN AND XDOTOOL AND IMPORT AND DBUS_RUN_SESSION))
        message(WARNING "xvfb-run, xdotool, import or dbus-run-session missing: ${name} is not registered")
        return()
    endif()
    set(xvfb ${XVFB_RUN} -a -s "-screen 0 1280x1024x24")
    add_test(NAME ${name} COMMAND ${xvfb} ${script} ${X11_UNPARSED_ARGUMENTS})
    set_tests_properties(${name} PROPERTIES TIMEOUT 120 ${X11_PROPERTIES})
    if(X11_WITHOUT_WINDOW_MANAGER_ONLY)
        return()
    endif()
    if(NOT OPENBOX)
        message(WARNING "openbox missing: ${name}_openbox is not registered")
        return()
    endif()
    add_test(NAME ${name}_openbox
        COMMAND ${xvfb} ${PROJECT_SOURCE_DIR}/tests/with_openbox.sh ${script} ${X11_UNPARSED_ARGUMENTS})
    set_tests_properties(${name}_openbox PROPERTIES TIMEOUT 120 ${X11_PROPERTIES})
endfunction()
