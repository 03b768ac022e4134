// Two fields of SDL 1.2's pixel format that the browser's SDL (whose headers
// are SDL 1.3's) does not have. In the browser every surface is a 4-byte
// canvas, so the 3-byte fast paths that read them never apply there; the
// answers given there (no full alpha, no key) keep SDL's own blits in use.
#pragma once

#include <SDL.h>

inline Uint8 surface_alpha(const SDL_Surface* s) {
#ifdef __EMSCRIPTEN__
  (void)s;
  return 0;
#else
  return s->format->alpha;
#endif
}

inline Uint32 surface_colorkey(const SDL_Surface* s) {
#ifdef __EMSCRIPTEN__
  (void)s;
  return 0;
#else
  return s->format->colorkey;
#endif
}
