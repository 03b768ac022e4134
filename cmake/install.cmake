# Desktop install: the program in libexec, its generated data in share/buzz,
# and the `buzz` launcher command that runs it from a per-user game directory.
include(GNUInstallDirs)

if(BUZZ_HANDHELD)
  # The handheld takes the game as one directory: program, data and launcher entry.
  install(TARGETS buzz RUNTIME DESTINATION buzz)
  install(DIRECTORY ${GAME_DIR}/bmp ${GAME_DIR}/wav DESTINATION buzz)
  install(PROGRAMS ${CMAKE_SOURCE_DIR}/platform/buzz.gpe DESTINATION buzz)
else()
  install(TARGETS buzz RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/buzz)
  install(DIRECTORY ${GAME_DIR}/bmp ${GAME_DIR}/wav DESTINATION ${CMAKE_INSTALL_DATADIR}/buzz)
  install(PROGRAMS ${CMAKE_SOURCE_DIR}/platform/buzz-launcher.sh DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME buzz)
  install(FILES ${CMAKE_SOURCE_DIR}/platform/buzz.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${GAME_DIR}/buzz.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps OPTIONAL)
endif()

set(CPACK_PACKAGE_NAME buzz)
set(CPACK_PACKAGE_VENDOR "Buzz developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Arcade game: fly a bee through a scrolling garden")
set(CPACK_PACKAGE_CONTACT "Buzz developers <buzz@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
