# The site: index.html (web/index.html around emscripten's loader), index.js,
# index.wasm and index.data, which holds the pictures, the effects, the music
# in a form the browser decodes, and the recorded runs. Nothing else is needed
# on the server.
set(SITE_DIR ${CMAKE_BINARY_DIR}/site)
set(SITE_DATA ${CMAKE_BINARY_DIR}/site-data)
find_program(OGGENC oggenc REQUIRED)
file(GLOB REPLAY_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/replays/*.buzzreplay)
add_custom_command(
  OUTPUT ${SITE_DATA}/stamp
  COMMAND bash ${CMAKE_SOURCE_DIR}/web/stage-data.sh ${GAME_DIR} ${CMAKE_SOURCE_DIR}/tests/replays ${SITE_DATA} ${OGGENC}
  DEPENDS content ${GAME_DIR}/content.stamp ${REPLAY_FILES} ${CMAKE_SOURCE_DIR}/web/stage-data.sh
  COMMENT "Staging the site's data (music as Ogg Vorbis)")
add_custom_target(site_data DEPENDS ${SITE_DATA}/stamp)
add_dependencies(buzz site_data)

set(WEB_PAGE_FILES ${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_SOURCE_DIR}/web/pre.js)
set_target_properties(buzz PROPERTIES OUTPUT_NAME index SUFFIX .html RUNTIME_OUTPUT_DIRECTORY ${SITE_DIR}
  LINK_DEPENDS "${WEB_PAGE_FILES}")
target_link_options(buzz PRIVATE
  -sASYNCIFY -sALLOW_MEMORY_GROWTH=1 -sFORCE_FILESYSTEM=1 -sEXIT_RUNTIME=1 -sMINIFY_HTML=0
  -sINVOKE_RUN=0 "-sEXPORTED_RUNTIME_METHODS=['callMain','FS']" -lidbfs.js
  --use-preload-plugins
  "SHELL:--preload-file ${SITE_DATA}/content@/content"
  "SHELL:--preload-file ${SITE_DATA}/replays@/replays"
  "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/web/index.html"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js")
