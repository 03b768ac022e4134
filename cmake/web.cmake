# The web build (emcmake cmake): emscripten's own SDL 1.2, written in
# JavaScript over the page's canvas, keyboard and Web Audio, stands in for
# the desktop's SDL, SDL_image and SDL_mixer. SDL_gfx has no web build here:
# its primitives come from platform/web_gfx.cpp. The content generator is a
# host program (BUZZ_CONTENT_TOOL), and the game becomes a static site.
foreach(lib SDL_CORE SDL_IMAGE SDL_MIXER)
  add_library(PkgConfig::${lib} INTERFACE IMPORTED)
  set_target_properties(PkgConfig::${lib} PROPERTIES
    INTERFACE_COMPILE_OPTIONS "-sUSE_SDL=1" INTERFACE_LINK_OPTIONS "-sUSE_SDL=1")
endforeach()
add_library(PkgConfig::SDL_GFX INTERFACE IMPORTED)
if(NOT BUZZ_CONTENT_TOOL)
  message(FATAL_ERROR "The web build runs the content generator on the host: pass -DBUZZ_CONTENT_TOOL=<host build>/buzz_content")
endif()
set(BUZZ_TESTS OFF)
set(BUZZ_BENCH OFF)
# Debian's emscripten finds its JavaScript tools (acorn) only through
# NODE_PATH; every link is given it, so a plain `cmake --build` works.
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")
