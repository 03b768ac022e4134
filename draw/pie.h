// SDL_gfx's filled pie and filled polygon without their heap allocation and
// with a quicker fill on the 3-byte screen; the same pixels as SDL_gfx's.
#pragma once

#include <cstdint>

struct SDL_Surface;

int filled_pie(SDL_Surface* dst, int16_t x, int16_t y, int16_t rad, int16_t start, int16_t end, uint32_t colour);
int filled_polygon(SDL_Surface* dst, const int16_t* vx, const int16_t* vy, int n, uint32_t colour);
