# Installation (cmake --install) and the Debian package (cpack -G DEB).
#
#   bin/quillery
#   share/applications/org.quillery.Quillery.desktop
#   share/metainfo/org.quillery.Quillery.metainfo.xml
#   share/icons/hicolor/<size>/apps/quillery.png and scalable/apps/quillery.svg
#   share/man/man1/quillery.1.gz
#   share/quillery/*.lng        (an installed copy finds them from bin/../share/quillery)
#   share/doc/quillery/copyright, changelog.gz

include(GNUInstallDirs)

set(QUILLERY_RESOURCE_DIR ${CMAKE_SOURCE_DIR}/resources)

install(TARGETS quillery RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${QUILLERY_RESOURCE_DIR}/org.quillery.Quillery.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The release in the metadata and the manual page's title carry the version
# given to project() and nothing else.
set(QUILLERY_DOC_DIR ${CMAKE_BINARY_DIR}/doc)
configure_file(${QUILLERY_RESOURCE_DIR}/org.quillery.Quillery.metainfo.xml.in
               ${QUILLERY_DOC_DIR}/org.quillery.Quillery.metainfo.xml @ONLY)
configure_file(${QUILLERY_RESOURCE_DIR}/quillery.1.in ${QUILLERY_DOC_DIR}/quillery.1 @ONLY)
install(FILES ${QUILLERY_DOC_DIR}/org.quillery.Quillery.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

foreach(size 16 32 48 64 128 256)
  install(FILES ${QUILLERY_RESOURCE_DIR}/icons/quillery-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME quillery.png)
endforeach()
install(FILES ${QUILLERY_RESOURCE_DIR}/icons/src/quillery.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

file(GLOB QUILLERY_INSTALLED_LANG_FILES CONFIGURE_DEPENDS ${QUILLERY_RESOURCE_DIR}/lang/*.lng)
install(FILES ${QUILLERY_INSTALLED_LANG_FILES} DESTINATION ${CMAKE_INSTALL_DATADIR}/quillery)

# Manual page and changelog go compressed, as Debian wants them; -n keeps the
# time stamp out so the same sources give the same bytes.
add_custom_command(OUTPUT ${QUILLERY_DOC_DIR}/quillery.1.gz ${QUILLERY_DOC_DIR}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${QUILLERY_DOC_DIR}
  COMMAND gzip -9n -c ${QUILLERY_DOC_DIR}/quillery.1 > ${QUILLERY_DOC_DIR}/quillery.1.gz
  COMMAND gzip -9n -c ${QUILLERY_RESOURCE_DIR}/debian/changelog > ${QUILLERY_DOC_DIR}/changelog.gz
  DEPENDS ${QUILLERY_DOC_DIR}/quillery.1 ${QUILLERY_RESOURCE_DIR}/debian/changelog
  COMMENT "Compressing the manual page and the changelog")
add_custom_target(quillery_docs ALL
  DEPENDS ${QUILLERY_DOC_DIR}/quillery.1.gz ${QUILLERY_DOC_DIR}/changelog.gz)
install(FILES ${QUILLERY_DOC_DIR}/quillery.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${QUILLERY_RESOURCE_DIR}/debian/copyright ${QUILLERY_DOC_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quillery)

# ---- Debian package -----------------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillery)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Quillery developers")
set(CPACK_PACKAGE_CONTACT "Quillery developers <support@quillery.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "plain-text editor for Cyrillic text in Windows-1251")
# Lines of the extended description stay under 80 characters, as Debian wants.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Quillery is a small plain-text editor for Cyrillic text kept in the"
  "Windows-1251 code page, which still arrives in the DOS (CP866) and KOI8-R"
  "code pages. Files are read and written byte for byte."
  ""
  "Besides open, save, clipboard, undo, find, replace and print it converts"
  "the text or the selection between the three code pages, changes case four"
  "ways, goes to a line and column, prints within margins set in millimetres,"
  "and has menus that plain-text language files translate.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.quillery.org)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt finds no platform plugin without this one; the binary alone does not say so.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# The spelling check works with whichever of the two dictionaries is there.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, hunspell-ru, hunspell-en-us")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
