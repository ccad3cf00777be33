# Debian packages from the install rules: one package per program, as the two
# share no file and a user may want either alone. Built with
#   cpack --config build/CPackConfig.cmake -B <output folder>
# (or `cmake --build build --target package`, into build/).

set(PACKAGE_MAINTAINER "The huntfield authors <authors@huntfield.invalid>"
    CACHE STRING "The maintainer line of the Debian packages")

# package_documents(<program> <manual section>): installs, in the component
# <program>, the manual page packaging/<program>.<section>.in with this build's
# version, and as share/doc/<program>/ the copyright (one for both programs)
# and packaging/<program>.changelog. The page and the changelog go compressed
# as Debian wants them: gzip -9n, the smallest, with no name or time stamp.
find_program(GZIP_PROGRAM gzip REQUIRED)
function(package_documents program section)
    set(folder ${CMAKE_CURRENT_BINARY_DIR}/packaging/${program})
    configure_file(packaging/${program}.${section}.in ${folder}/${program}.${section} @ONLY)
    configure_file(packaging/${program}.changelog ${folder}/changelog COPYONLY)
    set(compressed)
    foreach(file ${program}.${section} changelog)
        add_custom_command(OUTPUT ${folder}/${file}.gz
            COMMAND ${GZIP_PROGRAM} -9nkf ${folder}/${file}
            DEPENDS ${folder}/${file}
            VERBATIM)
        list(APPEND compressed ${folder}/${file}.gz)
    endforeach()
    add_custom_target(${program}_documents ALL DEPENDS ${compressed})
    install(FILES ${folder}/${program}.${section}.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section} COMPONENT ${program})
    install(FILES packaging/copyright ${folder}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${program} COMPONENT ${program})
endfunction()
# The game's page in section 6, games; the counter's in section 1, user
# commands, as it is a tool that counts rather than a game, kept in bin/.
package_documents(huntfield 6)
package_documents(placecount 1)

# The programs link their own code statically and Qt from the system, so they
# need no library search path of their own (the Qt project setup would give
# them $ORIGIN and $ORIGIN/../lib, that is /usr/bin and /usr/lib).
set_target_properties(huntfield placecount PROPERTIES INSTALL_RPATH "")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME huntfield-suite)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${PACKAGE_MAINTAINER})  # also the packages' maintainer line
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL huntfield placecount)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The game in the games section, as its program lies in games/.
set(CPACK_DEBIAN_PACKAGE_SECTION games)

set(CPACK_DEBIAN_HUNTFIELD_PACKAGE_NAME huntfield)
# On a Wayland desktop Qt's Wayland plugin makes the game a native client; X11
# (or XWayland) serves without it.
set(CPACK_DEBIAN_HUNTFIELD_PACKAGE_RECOMMENDS qt6-wayland)
set(CPACK_COMPONENT_HUNTFIELD_DESCRIPTION
    "logic puzzle: find the treasures hidden on a square board\n\
Zlatokhod (Златоход) is a Russian-language logic puzzle. Treasures hide on a\n\
square board of 4 x 4 to 12 x 12 cells. An opened cell shows how many\n\
treasures lie on its row, its column and both of its diagonals. Find them all\n\
within 60 minutes; Ctrl+click marks a cell known to be empty, and hint mode\n\
marks every closed cell that the numbers already prove empty.")

set(CPACK_DEBIAN_PLACECOUNT_PACKAGE_NAME placecount)
# The counter in math: it counts placements and plays no game.
set(CPACK_DEBIAN_PLACECOUNT_PACKAGE_SECTION math)
# Its window's font where the desktop has no Tahoma: its texts are measured for
# their boxes in it (placecount/ui/app_fonts.h). The libraries are added to it.
set(CPACK_DEBIAN_PLACECOUNT_PACKAGE_DEPENDS fonts-crosextra-carlito)
set(CPACK_COMPONENT_PLACECOUNT_DESCRIPTION
    "counts the placements of treasures on a square field\n\
The companion tool of the Zlatokhod puzzle. For an n x n field (2 to 12) and\n\
k treasures it lists every placement of the treasures into a grid and a log,\n\
counts them, and computes the same count in closed form as the binomial\n\
coefficient C(n x n, k), exactly and as a floating-point number.")

include(CPack)
