// SDL_gfx's filled pie without its heap allocation: the same vertices, built
// on the stack, filled by the same polygon fill, so the same pixels.
#pragma once

#include <cstdint>

struct SDL_Surface;

int filled_pie(SDL_Surface* dst, int16_t x, int16_t y, int16_t rad, int16_t start, int16_t end, uint32_t colour);
