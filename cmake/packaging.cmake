# The desktop program as a packager installs it: desktop entry, icons, AppStream
# metainfo, manual page, copyright, changelog and the players' guide beside the game,
# and a Debian package
# built by CPack:
#
#   cpack --config BUILD/CPackConfig.cmake -G DEB     (scripts/package does it all)

set(BURGERSTAND_APP_ID com.tovani.BurgerStand)
set(PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
set(PACKAGING_BUILD_DIR ${CMAKE_BINARY_DIR}/packaging)
set(BURGERSTAND_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/burgerstand)

# Manual pages, changelogs and documents in the documentation's folder are installed
# compressed, as gzip -9n makes them (no name or time inside, so the same file gives
# the same bytes).
find_program(GZIP gzip REQUIRED)
function(burgerstand_gzipped source)
  get_filename_component(name ${source} NAME)
  set(copy ${PACKAGING_BUILD_DIR}/${name})
  add_custom_command(OUTPUT ${copy}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PACKAGING_BUILD_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
    COMMAND ${GZIP} -9nf ${copy}
    DEPENDS ${source} VERBATIM)
endfunction()
burgerstand_gzipped(${PACKAGING_DIR}/burgerstand.6)
burgerstand_gzipped(${PACKAGING_DIR}/changelog)
# The players' guide to the rules that look like faults, which the manual page names.
burgerstand_gzipped(${CMAKE_SOURCE_DIR}/docs/guide.md)
add_custom_target(burgerstand_packaging_files ALL
  DEPENDS ${PACKAGING_BUILD_DIR}/burgerstand.6.gz ${PACKAGING_BUILD_DIR}/changelog.gz
          ${PACKAGING_BUILD_DIR}/guide.md.gz)

install(FILES ${PACKAGING_DIR}/${BURGERSTAND_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PACKAGING_DIR}/${BURGERSTAND_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${PACKAGING_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${PACKAGING_BUILD_DIR}/burgerstand.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PACKAGING_DIR}/copyright ${PACKAGING_BUILD_DIR}/changelog.gz
        ${PACKAGING_BUILD_DIR}/guide.md.gz DESTINATION ${BURGERSTAND_DOC_DIR})
# What lintian reports wrongly of the package, each with its reason.
install(FILES ${PACKAGING_DIR}/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME burgerstand)

# A stripped program keeps the compiler's .comment and .note sections, which nothing
# reads: they go too, as Debian's own packages have them removed.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${BURGERSTAND_PROGRAM_DIR}/burgerstand\"
      COMMAND_ERROR_IS_FATAL ANY)
  endif()")

set(CPACK_PACKAGE_NAME burgerstand)
set(CPACK_PACKAGE_VENDOR "tovani inc.")
set(CPACK_PACKAGE_CONTACT "tovani inc. <burgerstand@tovani.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "burger-stand management game")
# Each line of the description within the 80 columns of a terminal (with its space).
set(CPACK_PACKAGE_DESCRIPTION
    "Run a burger stand on a 320 x 200, 256-colour screen with the mouse: buy\n\
stock, set the menu prices, open the store and assemble each customer's\n\
order against a shrinking timer, then read the day's sales report.")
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
