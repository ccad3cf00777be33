# Warnings for our own targets, the sanitizer builds for everything, and the
# helpers that register the offscreen Qt tests, the real-X tests and the tests
# that skip when a program they need is missing.

if(ENABLE_SANITIZERS)
    set(_san_flags -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_compile_options(${_san_flags})
    add_link_options(-fsanitize=address,undefined)
endif()
if(ENABLE_THREAD_SANITIZER)
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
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

# fast_tests(<test>...): the tests that need no display server, sound server,
# screen reader or package build, run together by `ctest -L fast` (ctest's
# label "fast"): the fast lane a developer runs after a change.
function(fast_tests)
    set_property(TEST ${ARGN} APPEND PROPERTY LABELS fast)
endfunction()

# gtest_labels(<target> <label>...): gives every GoogleTest case that
# gtest_discover_tests(<target>) registers these labels; call it after that.
# The cases are found when ctest runs, and so are labelled then: the list of
# their names that the discovery leaves in <target>_TESTS, read by a file that
# ctest includes after the discovery's own. (gtest_discover_tests' PROPERTIES
# take one label only: a list of labels there is split into properties.)
function(gtest_labels target)
    set(file ${CMAKE_CURRENT_BINARY_DIR}/${target}_labels.cmake)
    file(WRITE ${file}
        "foreach(test IN LISTS ${target}_TESTS)\n"
        "    set_tests_properties(\"\${test}\" PROPERTIES LABELS \"${ARGN}\")\n"
        "endforeach()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${file})
endfunction()

# add_offscreen_test(<name> <target>): runs the test executable <target> under
# ctest as <name>, on Qt's offscreen platform, in the fast lane.
function(add_offscreen_test name target)
    add_test(NAME ${name} COMMAND ${target})
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_ASSUME_STDERR_HAS_CONSOLE=1"
        TIMEOUT 600)
    fast_tests(${name})
endfunction()

# add_language_tests(<program> <target> [STEM <stem>]): runs the test executable
# <target> offscreen once per desktop language, as <program>_language_<LANG> (or
# <stem>_<LANG>): English on an English desktop, the program's own texts on a
# Russian one and in the C locale. EXPECTED_LANGUAGE tells the test which
# language must show.
function(add_language_tests program target)
    cmake_parse_arguments(ARG "" "STEM" "" ${ARGN})
    if(NOT ARG_STEM)
        set(ARG_STEM ${program}_language)
    endif()
    foreach(case IN ITEMS "en_US.UTF-8:en" "ru_RU.UTF-8:ru" "C:ru")
        string(REPLACE ":" ";" case ${case})
        list(GET case 0 lang)
        list(GET case 1 expected)
        string(REGEX REPLACE "[.-]" "_" name ${ARG_STEM}_${lang})
        add_offscreen_test(${name} ${target})
        set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT EXPECTED_LANGUAGE=${expected})
        set_property(TEST ${name} PROPERTY ENVIRONMENT_MODIFICATION
            LANG=set:${lang} LANGUAGE=unset: LC_ALL=unset: LC_MESSAGES=unset:)
    endforeach()
endfunction()

# add_qt_test_executable(<name> SOURCES ... LIBS ...): a QtTest executable,
# for a test that registers it itself.
function(add_qt_test_executable name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    qt_add_executable(${name} ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES WIN32_EXECUTABLE OFF MACOSX_BUNDLE OFF)
    target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
    project_warnings(${name})
endfunction()

# add_qt_test(<name> SOURCES ... LIBS ...): a QtTest executable run offscreen by ctest.
function(add_qt_test name)
    add_qt_test_executable(${name} ${ARGN})
    add_offscreen_test(${name} ${name})
endfunction()

# thread_tests(<test>...): the tests that run our threads (the counter's
# workers, the sound output's thread), which `scripts/test.sh --thread` runs
# under ThreadSanitizer. A test named after its program puts that program among
# the target thread_test_programs, which is all that pass builds; another test
# of the label adds its program with thread_test_programs(<target>...).
add_custom_target(thread_test_programs)
function(thread_tests)
    set_property(TEST ${ARGN} APPEND PROPERTY LABELS threads)
    foreach(test IN LISTS ARGN)
        if(TARGET ${test})
            add_dependencies(thread_test_programs ${test})
        endif()
    endforeach()
endfunction()
function(thread_test_programs)
    add_dependencies(thread_test_programs ${ARGN})
endfunction()

# A test that finds a program it needs missing exits with this code after
# saying why (tests/skip_support.sh), and ctest reports it skipped.
set(TEST_SKIP_CODE 77)

# skippable_tests(<test>...): ctest reports these tests skipped, not failed,
# when they exit with TEST_SKIP_CODE.
function(skippable_tests)
    set_tests_properties(${ARGN} PROPERTIES SKIP_RETURN_CODE ${TEST_SKIP_CODE})
endfunction()

# add_x11_test(<name> <script> <args>... [WITHOUT_WINDOW_MANAGER_ONLY]
#              [WITH_COMPOSITOR] [PROPERTIES <test property> <value>...]): a
# shell test run in a real X server (Xvfb, by tests/in_xvfb.sh), driven by
# xdotool and checked on screenshots taken with import. It is registered twice:
# <name> on the bare server and <name>_openbox under the openbox window manager,
# unless WITHOUT_WINDOW_MANAGER_ONLY says the window manager changes nothing it
# checks; WITH_COMPOSITOR adds <name>_openbox_picom, under openbox with the
# picom compositing manager. All are registered whatever is installed: without a
# program they need they are reported skipped. PROPERTIES apply to all, after
# the default time-out of 120 s.
function(add_x11_test name script)
    cmake_parse_arguments(PARSE_ARGV 2 X11 "WITHOUT_WINDOW_MANAGER_ONLY;WITH_COMPOSITOR" "" "PROPERTIES")
    set(in_xvfb ${PROJECT_SOURCE_DIR}/tests/in_xvfb.sh)
    set(with_openbox ${PROJECT_SOURCE_DIR}/tests/with_openbox.sh)
    add_test(NAME ${name} COMMAND ${in_xvfb} ${script} ${X11_UNPARSED_ARGUMENTS})
    set(tests ${name})
    if(NOT X11_WITHOUT_WINDOW_MANAGER_ONLY)
        add_test(NAME ${name}_openbox COMMAND ${in_xvfb} ${with_openbox} ${script} ${X11_UNPARSED_ARGUMENTS})
        list(APPEND tests ${name}_openbox)
    endif()
    if(X11_WITH_COMPOSITOR)
        add_test(NAME ${name}_openbox_picom
            COMMAND ${in_xvfb} ${with_openbox} ${PROJECT_SOURCE_DIR}/tests/with_compositor.sh
                    ${script} ${X11_UNPARSED_ARGUMENTS})
        list(APPEND tests ${name}_openbox_picom)
    endif()
    skippable_tests(${tests})
    set_tests_properties(${tests} PROPERTIES TIMEOUT 120 ${X11_PROPERTIES})
endfunction()

# tests_speak_c_locale(): every test registered so far in the current folder
# that sets no language of its own runs under the C locale, without LANGUAGE, as
# on a desktop without a language, whatever the language of the desktop that runs
# the suite. It is C.UTF-8, the C locale with UTF-8 characters: the scripts'
# own tools (xdotool's and grep's patterns) read the programs' Russian titles. Called at the end of each folder that registers tests of the
# programs' windows; a test that sets LANG, LC_ALL, LC_MESSAGES or LANGUAGE
# through ENVIRONMENT or ENVIRONMENT_MODIFICATION keeps its own.
function(tests_speak_c_locale)
    get_property(tests DIRECTORY PROPERTY TESTS)
    foreach(test IN LISTS tests)
        get_test_property(${test} ENVIRONMENT env)
        get_test_property(${test} ENVIRONMENT_MODIFICATION env_modification)
        if(NOT "${env};${env_modification}" MATCHES "(^|;)(LANG|LC_ALL|LC_MESSAGES|LANGUAGE)=")
            set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT_MODIFICATION
                LANG=set:C.UTF-8 LANGUAGE=unset: LC_ALL=unset: LC_MESSAGES=unset:)
        endif()
    endforeach()
endfunction()
