// What the browser build keeps of a surface beside SDL's fields: its
// browser headers (SDL 1.3's) have no place for the surface alpha or the
// colour key.
#pragma once

#include <SDL.h>

Uint8 web_surface_alpha(const SDL_Surface* s);
Uint32 web_surface_colorkey(const SDL_Surface* s);
