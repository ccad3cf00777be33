# What makes a program a desktop program once installed: its icon in the hicolor
# theme, its menu entry and its software-centre description.

# Both programs' icons come at these sizes (pixels).
set(APP_ICON_SIZES 16 32 48 64 128 256)

# install_desktop_files(<program> <app id>): from the calling folder, installs
# icons/<program>-<size>.png at every size as the theme's <program>.png,
# <program>.desktop as <app id>.desktop, and <program>.metainfo.xml.in, filled
# in, as <app id>.metainfo.xml; all in the component <program>.
function(install_desktop_files program app_id)
    foreach(size IN LISTS APP_ICON_SIZES)
        install(FILES icons/${program}-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${program}.png COMPONENT ${program})
    endforeach()
    install(FILES ${program}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        RENAME ${app_id}.desktop COMPONENT ${program})
    configure_file(${program}.metainfo.xml.in ${app_id}.metainfo.xml @ONLY)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${app_id}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT ${program})
endfunction()
