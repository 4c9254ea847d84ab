# Installation of the desktop files and the manual page, and the Debian package made by CPack.
# Included at the end of the top-level CMakeLists.txt.
include(GNUInstallDirs)

set(ZERFT_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR})

# The manual page, compressed the way Debian wants it (gzip -9n) when gzip is there.
find_program(ZERFT_GZIP gzip)
if(ZERFT_GZIP)
  set(zerft_man_gz ${CMAKE_CURRENT_BINARY_DIR}/zerft-convert.1.gz)
  add_custom_command(
    OUTPUT ${zerft_man_gz}
    COMMAND ${ZERFT_GZIP} -9n -c ${ZERFT_PACKAGING_DIR}/zerft-convert.1 > ${zerft_man_gz}
    DEPENDS ${ZERFT_PACKAGING_DIR}/zerft-convert.1
    VERBATIM)
  add_custom_target(zerft_man ALL DEPENDS ${zerft_man_gz})
  install(FILES ${zerft_man_gz} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
  install(FILES ${ZERFT_PACKAGING_DIR}/zerft-convert.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

if(ZERFT_WINDOW)
  install(FILES ${ZERFT_PACKAGING_DIR}/zerft.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${ZERFT_PACKAGING_DIR}/io.github.zerft.Zerft.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES ${ZERFT_PACKAGING_DIR}/zerft-map.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
  install(FILES ${ZERFT_PACKAGING_DIR}/icons/zerft.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  foreach(size 48 64 128 256)
    install(FILES ${ZERFT_PACKAGING_DIR}/icons/zerft-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME zerft.png)
  endforeach()
endif()

# The manual page and --help document the same options, and --version reports the project version.
# The page is the Linux package's: a cross build leaves it to the native one.
if(ZERFT_TESTS AND NOT CMAKE_CROSSCOMPILING)
  add_test(NAME packaging_man_page_matches_help
           COMMAND bash ${ZERFT_PACKAGING_DIR}/man_page_test.sh $<TARGET_FILE:zerft-convert>
                   ${ZERFT_PACKAGING_DIR}/zerft-convert.1 ${PROJECT_VERSION})
endif()

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zerft)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Zerft developers")
set(CPACK_PACKAGE_CONTACT "Zerft maintainers <zerft@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "convert object placements between MTA race maps and SAMP scripts")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_NAME zerft)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Beside the libraries found by dpkg-shlibdeps: the font that the window uses where the system
# lacks "MS Sans Serif", and Qt's Russian translations, which its dialogs and buttons speak.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wine, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Zerft converts the object placements of a game map between an MTA race map
(.map) and SAMP object script text (CreateObject calls or the rows of an
xObjects array), both ways, byte for byte. Every byte that is not
converted, Cyrillic names included, passes through unchanged.
.
This package holds the Qt window zerft and the command line zerft-convert.")
include(CPack)
