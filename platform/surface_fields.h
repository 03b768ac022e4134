// What SDL 1.2 keeps in a surface's pixel format, and whether it must be
// locked, asked in a way both builds answer: the browser's SDL headers are
// SDL 1.3's, which lack the two fields and say every surface must be locked,
// while the browser build's surfaces (platform/web_surface.cpp) are plain
// memory, as the desktop's are.
#pragma once

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include "platform/web_surface.h"
#endif

inline Uint8 surface_alpha(const SDL_Surface* s) {
#ifdef __EMSCRIPTEN__
  return web_surface_alpha(s);
#else
  return s->format->alpha;
#endif
}

inline Uint32 surface_colorkey(const SDL_Surface* s) {
#ifdef __EMSCRIPTEN__
  return web_surface_colorkey(s);
#else
  return s->format->colorkey;
#endif
}

inline bool surface_must_lock(const SDL_Surface* s) {
#ifdef __EMSCRIPTEN__
  (void)s;
  return false;
#else
  return SDL_MUSTLOCK(s);
#endif
}
