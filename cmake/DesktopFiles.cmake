# What makes a program a desktop program once installed: its icon in the hicolor
# theme, its menu entry and its software-centre description.

# Both programs' icons come at these sizes (pixels).
set(APP_ICON_SIZES 16 32 48 64 128 256)

# install_desktop_files(<program> <app id> <program folder>): from the calling
# folder, installs icons/<program>-<size>.png at every size as the theme's
# <program>.png, <program>.desktop as <app id>.desktop, and
# <program>.metainfo.xml.in, filled in, as <app id>.metainfo.xml; all in the
# component <program>. <program folder> is where the program is installed,
# below the prefix (or absolute).
#
# The menu entry's "Exec=<program>" becomes the program's full installed path,
# worked out when installing (the prefix of `cmake --install --prefix` or the
# package's). A bare name would start only where the folder is on the PATH,
# and the games folder is not on every PATH (root's has no /usr/games).
function(install_desktop_files program app_id program_folder)
    foreach(size IN LISTS APP_ICON_SIZES)
        install(FILES icons/${program}-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${program}.png COMPONENT ${program})
    endforeach()
    install(CODE "
        set(_entry_source [[${CMAKE_CURRENT_SOURCE_DIR}/${program}.desktop]])
        set(_entry_program [[${program}]])
        set(_entry_program_folder [[${program_folder}]])
        set(_entry_folder [[${CMAKE_INSTALL_DATADIR}/applications]])
        set(_entry_name [[${app_id}.desktop]])
        set(_entry_work [[${CMAKE_CURRENT_BINARY_DIR}]])
        include([[${CMAKE_CURRENT_FUNCTION_LIST_DIR}/InstallDesktopEntry.cmake]])"
        COMPONENT ${program})
    configure_file(${program}.metainfo.xml.in ${app_id}.metainfo.xml @ONLY)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${app_id}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT ${program})
endfunction()
