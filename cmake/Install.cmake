# How the program reaches a player's desktop. `cmake --install` lays out the
# program, its help pages, menu entry, icon, AppStream metadata and manual
# page under the prefix; CPack wraps the same tree into a Debian package whose
# dependencies dpkg-shlibdeps finds from the libraries the program links.

include(GNUInstallDirs)

# One name ties the menu entry, the icon, the metadata and the running
# program's windows together.
set(TARVELIN_APP_ID "ru.tarvelin.Tarvelin")
target_compile_definitions(tarvelin PRIVATE TARVELIN_APP_ID="${TARVELIN_APP_ID}")

set(data_dir ${PROJECT_SOURCE_DIR}/data)
set(generated_dir ${PROJECT_BINARY_DIR}/data)
configure_file(${data_dir}/tarvelin.desktop.in ${generated_dir}/${TARVELIN_APP_ID}.desktop @ONLY)
configure_file(${data_dir}/tarvelin.metainfo.xml.in
  ${generated_dir}/${TARVELIN_APP_ID}.metainfo.xml @ONLY)
configure_file(${data_dir}/tarvelin.6.in ${generated_dir}/tarvelin.6 @ONLY)

# Manual pages are installed compressed; -n keeps the file free of time
# stamps, so two builds give the same package.
add_custom_command(
  OUTPUT ${generated_dir}/tarvelin.6.gz
  COMMAND sh -c "gzip -9 -n -c tarvelin.6 > tarvelin.6.gz"
  WORKING_DIRECTORY ${generated_dir}
  DEPENDS ${generated_dir}/tarvelin.6
  VERBATIM)
add_custom_target(tarvelin_manual ALL DEPENDS ${generated_dir}/tarvelin.6.gz)

# The program finds its help at bin/../share/tarvelin/help, so these two
# folders keep their names whatever GNUInstallDirs would choose.
install(TARGETS tarvelin RUNTIME DESTINATION bin)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/help/ DESTINATION share/tarvelin/help)
install(FILES ${generated_dir}/${TARVELIN_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${data_dir}/tarvelin.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
  RENAME ${TARVELIN_APP_ID}.svg)
install(FILES ${generated_dir}/${TARVELIN_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${generated_dir}/tarvelin.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The Debian package (./package.sh builds it).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarvelin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Tarvelin developers <tarvelin@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "преферанс вдвоем по локальной сети")
set(CPACK_PACKAGE_DESCRIPTION [[
Тарвелин — преферанс для двоих игроков за двумя компьютерами
локальной сети, с Болваном третьей рукой. Сочинка, Ленинградка и
Ростов, договоренности перед пулькой, предложения и сообщения во
время розыгрыша, пулька как на бумаге и график хода игры.]])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The Qt libraries and the rest come from the program's own links.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own texts (standard buttons of message boxes) in Russian; the narrow
# cut of the typeface for the long captions of the conventions dialog.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-dejavu-extra")
include(CPack)
