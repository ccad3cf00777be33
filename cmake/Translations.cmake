# The programs' texts are Russian in the source; each other language is one Qt
# Linguist file <program>_<language>.ts in the program's translations/ folder,
# and <program>_ru.ts holds only the plural forms of the Russian texts (Qt picks
# no plural form of a source text without one). The shared desktop code has a
# translation of its own, desktop_<language>.ts in desktop/translations/, which
# both programs load. The Qt-free libraries mark their texts with a macro of
# their own that expands to the bare literal; lupdate reads them through these
# aliases.
set(PROJECT_LUPDATE_OPTIONS
    -tr-function-alias QT_TRANSLATE_NOOP+=HUNTFIELD_TEXT,QT_TRANSLATE_NOOP+=PLACECOUNT_TEXT,QT_TRANSLATE_N_NOOP+=PLACECOUNT_N_TEXT
    -source-language ru_RU -locations none -no-obsolete)

# program_translations(<target> <program> <ts folder> SOURCES <file>...):
# compiles every <program>_*.ts of the folder from the sources' texts and embeds
# them in target under ":/i18n/"; "update_translations" brings the .ts files up
# to date with the sources, and the test <program>_translations_complete fails
# while any text has no translation. Sources without a plural text need no
# <program>_ru.ts; the test fails once they have one and the file is missing.
function(program_translations target program ts_dir)
    cmake_parse_arguments(PARSE_ARGV 3 ARG "" "" "SOURCES")
    file(GLOB ts_files CONFIGURE_DEPENDS ${ts_dir}/${program}_*.ts)
    set(plurals ${ts_dir}/${program}_ru.ts)
    list(REMOVE_ITEM ts_files ${plurals})
    # lupdate reads only the program's own headers: following the includes into
    # Qt's and Boost's would take it minutes and find no text of ours.
    set(own_dirs)
    foreach(source IN LISTS ARG_SOURCES)
        cmake_path(GET source PARENT_PATH dir)
        list(APPEND own_dirs ${dir})
    endforeach()
    list(REMOVE_DUPLICATES own_dirs)
    qt_add_translations(${target} TS_FILES ${ts_files} SOURCES ${ARG_SOURCES}
        INCLUDE_DIRECTORIES ${own_dirs}
        LUPDATE_OPTIONS ${PROJECT_LUPDATE_OPTIONS}
        LRELEASE_OPTIONS -silent)

    # The Russian plural forms: their own lupdate, with -pluralonly, and lrelease.
    if(EXISTS ${plurals})
        set(plurals_qm ${CMAKE_CURRENT_BINARY_DIR}/${program}_ru.qm)
        add_custom_command(OUTPUT ${plurals_qm}
            COMMAND Qt6::lrelease -silent ${plurals} -qm ${plurals_qm}
            DEPENDS ${plurals} Qt6::lrelease VERBATIM)
        qt_add_resources(${target} ${target}_plurals PREFIX /i18n
            BASE ${CMAKE_CURRENT_BINARY_DIR} FILES ${plurals_qm})
        add_custom_target(${target}_lupdate_plurals
            COMMAND Qt6::lupdate ${PROJECT_LUPDATE_OPTIONS} -pluralonly
                    -silent ${ARG_SOURCES} -ts ${plurals}
            WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} VERBATIM)
        # Qt 6.7 and later make "update_translations" only when the top folder
        # ends, in a deferred call of their own; a call deferred from within a
        # deferred call runs after it, whichever Qt made the target. A deferred
        # call reads its variables when it runs, so EVAL writes the values in.
        cmake_language(EVAL CODE "
            cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL
                cmake_language DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL
                    add_dependencies update_translations [[${target}_lupdate_plurals]])")
    endif()

    if(BUILD_TESTING)
        add_test(NAME ${program}_translations_complete
            COMMAND ${PROJECT_SOURCE_DIR}/tests/translations_complete.sh $<TARGET_FILE:Qt6::lupdate>
                    "${PROJECT_LUPDATE_OPTIONS}" ${plurals} ${ts_files} -- ${ARG_SOURCES}
            WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
        fast_tests(${program}_translations_complete)
    endif()
endfunction()
