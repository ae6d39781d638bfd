# The desktop program as a packager installs it: desktop entry, icons, AppStream
# metainfo and manual page beside the game, and a Debian package built by CPack:
#
#   cpack --config BUILD/CPackConfig.cmake -G DEB     (scripts/package does it all)

set(BURGERSTAND_APP_ID com.tovani.BurgerStand)
set(PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)

install(FILES ${PACKAGING_DIR}/${BURGERSTAND_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PACKAGING_DIR}/${BURGERSTAND_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${PACKAGING_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${PACKAGING_DIR}/burgerstand.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

set(CPACK_PACKAGE_NAME burgerstand)
set(CPACK_PACKAGE_VENDOR "tovani inc.")
set(CPACK_PACKAGE_CONTACT "tovani inc. <burgerstand@tovani.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "burger-stand management game")
set(CPACK_PACKAGE_DESCRIPTION
    "Run a burger stand on a 320 x 200, 256-colour screen with the mouse: buy stock,\n\
set the menu prices, open the store and assemble each customer's order against a\n\
shrinking timer, then read the day's sales report.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the game links (SDL and the C++ run time), found by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_GENERATOR DEB)
include(CPack)
