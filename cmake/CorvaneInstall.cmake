# What `cmake --install` puts where (GNUInstallDirs paths under the prefix), and the Debian
# package that CPack makes of the same files (scripts/package.sh):
#   bin/corvane                                   the game (the autopilot and benchmark stay
#                                                 in the build folder)
#   share/corvane/Data/                           the whole data folder, generated and JSON
#                                                 (CMAKE_INSTALL_DATADIR; the rest below is
#                                                 under CMAKE_INSTALL_DATAROOTDIR)
#   share/applications/corvane.desktop            the desktop menu entry
#   share/icons/hicolor/<N>x<N>/apps/corvane.png  icons drawn by assetgen
#   share/metainfo/<id>.metainfo.xml              the AppStream description
#   share/man/man6/corvane.6                      the manual page
#   share/doc/corvane/                            README.md and the copyright file
# The game finds share/corvane from bin/ (see app/DataFolderSearch.h) and never writes there.

set(CORVANE_APP_ID org.corvane.corvane)
set(CORVANE_WEBSITE "https://corvane.example.org" CACHE STRING
    "The game's web page; the AppStream screenshots are <it>/screenshots/title.png and stage1.png")
set(CORVANE_PACKAGE_MAINTAINER "The Corvane developers <corvane@example.org>" CACHE STRING
    "Maintainer of the Debian package, \"Name <address>\"")

# Folders made by the installation get rwxr-xr-x whatever the umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(packaging ${CMAKE_SOURCE_DIR}/packaging)
set(configured ${CMAKE_BINARY_DIR}/packaging)
configure_file(${packaging}/corvane.metainfo.xml.in ${configured}/${CORVANE_APP_ID}.metainfo.xml @ONLY)
configure_file(${packaging}/corvane.6.in ${configured}/corvane.6 @ONLY)

install(TARGETS corvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/Data DESTINATION ${CMAKE_INSTALL_DATADIR}/corvane PATTERN ".*" EXCLUDE)
install(FILES ${packaging}/corvane.desktop DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
if(DEFINED CORVANE_ICON_DIR)
  install(DIRECTORY ${CORVANE_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor)
endif()
install(FILES ${configured}/${CORVANE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
install(FILES ${configured}/corvane.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${packaging}/copyright
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/corvane)

# The Debian package. dpkg-shlibdeps finds the libraries the game links; the OpenGL driver is
# loaded at run time (through libepoxy and SDL), so libgl1, which brings Mesa's, is named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME corvane)
set(CPACK_PACKAGE_VENDOR "The Corvane developers")
set(CPACK_PACKAGE_CONTACT "${CORVANE_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CORVANE_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D action game of Light and Dark")
# The package's long description; its first line is the summary above.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Corvane is a single-player 3D action game. Walk and jump through three
stages seen over the shoulder, aim with the mouse and shoot, and beat the
boss at the end of each stage.
.
Every bullet is Light or Dark, and so are you: a bullet of your own element
is absorbed and charges a fan of swords, one of the other element costs a
shield. Switch between the two with the mouse wheel.")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${CORVANE_WEBSITE}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1")
# The editor's Japanese glyphs; without the font it shows the default one.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "fonts-ipafont-gothic")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Debian's own conventions on top of the installed files: stripped programs, a compressed
# manual page, a changelog and lintian's overrides (see cmake/DebianPackageFiles.cmake).
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/DebianPackageFiles.cmake)
set(CPACK_CORVANE_STRIP ${CMAKE_STRIP})
set(CPACK_CORVANE_PACKAGING ${packaging})
set(CPACK_CORVANE_RELEASE_DATE ${CORVANE_RELEASE_DATE})
include(CPack)
