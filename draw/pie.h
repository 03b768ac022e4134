// SDL_gfx's filled pie and filled polygon without their heap allocation and
// with a quicker fill on the 3-byte screen; the same pixels as SDL_gfx's.
#pragma once

#include <cstdint>

struct SDL_Surface;

int filled_pie(SDL_Surface* dst, int16_t x, int16_t y, int16_t rad, int16_t start, int16_t end, uint32_t colour);
int filled_polygon(SDL_Surface* dst, const int16_t* vx, const int16_t* vy, int n, uint32_t colour);

// The own fill runs only where it was found to match the SDL_gfx in use: once
// per screen format, a few polygons (the wing's pies among them, opaque and
// translucent, clipped) are filled both ways; any difference and every fill
// onto that format goes to SDL_gfx.
bool filled_polygon_handles(SDL_Surface* dst);
// Tests switch the own fill off to compare with SDL_gfx's.
void filled_polygon_enable(bool on);
// Tests put another fill in SDL_gfx's place, to see a mismatch found and the
// fill handed over; null puts filledPolygonColor back. Forgets the verdicts.
using PolygonFill = int (*)(SDL_Surface*, const int16_t*, const int16_t*, int, uint32_t);
void filled_polygon_reference(PolygonFill fill);
