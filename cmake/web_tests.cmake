# The browser's version, tested for real: the site is built once (emscripten,
# with the content generator of this build), and headless Chromium plays it
# through web/check.mjs. scripts/install-web-deps installs what they need
# (./test runs it), so they fail rather than skip where it is missing.
option(BUZZ_WEB_TESTS "Build the web site and test it in headless Chromium" ON)
# A cross build (ARM under qemu) has no host content generator of its own to
# build the site with, and the site is the same from any build.
if(BUZZ_WEB_TESTS AND NOT EMSCRIPTEN AND NOT CMAKE_CROSSCOMPILING)
  set(WEB_TEST_BUILD ${CMAKE_BINARY_DIR}/web)
  add_test(NAME web_site COMMAND ${CMAKE_SOURCE_DIR}/scripts/build-web ${WEB_TEST_BUILD} $<TARGET_FILE:buzz_content>)
  set_tests_properties(web_site PROPERTIES FIXTURES_SETUP web_site TIMEOUT 1800)
  foreach(check page saves)
    add_test(NAME web_${check}
             COMMAND node ${CMAKE_SOURCE_DIR}/web/check.mjs ${WEB_TEST_BUILD}/site ${check} ${CMAKE_SOURCE_DIR}/tests/replays)
    set_tests_properties(web_${check} PROPERTIES FIXTURES_REQUIRED web_site TIMEOUT 600)
  endforeach()
  # Taps and passes are timed: no other timed check runs beside the page check.
  set_tests_properties(web_page PROPERTIES RESOURCE_LOCK timing)
  # Every recorded run, its result and every picture on its screen held to
  # the desktop game's.
  add_test(NAME web_replays
           COMMAND bash ${CMAKE_SOURCE_DIR}/tests/web/replays.sh ${GAME_DIR} ${WEB_TEST_BUILD}/site ${CMAKE_SOURCE_DIR}/tests/replays)
  set_tests_properties(web_replays PROPERTIES FIXTURES_REQUIRED web_site TIMEOUT 900)
  # The menus' pixels on the page's canvas, held to the desktop game's in a
  # window under Xvfb.
  add_test(NAME web_frames COMMAND bash ${CMAKE_SOURCE_DIR}/tests/web/frames.sh ${GAME_DIR} ${WEB_TEST_BUILD}/site)
  set_tests_properties(web_frames PROPERTIES FIXTURES_REQUIRED web_site TIMEOUT 600 RESOURCE_LOCK timing)
endif()
