// The SDL_gfx primitives the game draws with, drawn straight into a surface's
// memory: the same pixels, the same blend and the same return values as
// Debian's SDL_gfx 2.0.25 gives for the same call on the same surface. The
// browser has no SDL_gfx; its build calls these under SDL_gfx's names.
//
// Colours are 0xRRGGBBAA. Only surfaces of 3 or 4 bytes a pixel are drawn on
// (others are left alone and the call returns -1); a surface is read through
// its pixels, pitch, format masks and shifts and clip rectangle only, and is
// never locked.
#pragma once

#include <SDL.h>

int soft_pixel(SDL_Surface* dst, Sint16 x, Sint16 y, Uint32 colour);
int soft_hline(SDL_Surface* dst, Sint16 x1, Sint16 x2, Sint16 y, Uint32 colour);
int soft_vline(SDL_Surface* dst, Sint16 x, Sint16 y1, Sint16 y2, Uint32 colour);
int soft_line(SDL_Surface* dst, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Uint32 colour);
int soft_box(SDL_Surface* dst, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Uint32 colour);
int soft_circle(SDL_Surface* dst, Sint16 x, Sint16 y, Sint16 rad, Uint32 colour);
int soft_filled_circle(SDL_Surface* dst, Sint16 x, Sint16 y, Sint16 rad, Uint32 colour);
int soft_filled_polygon(SDL_Surface* dst, const Sint16* vx, const Sint16* vy, int n, Uint32 colour);
int soft_filled_pie(SDL_Surface* dst, Sint16 x, Sint16 y, Sint16 rad, Sint16 start, Sint16 end, Uint32 colour);

// 0xRRGGBBAA from the four channels, as the *RGBA variants take them.
constexpr Uint32 soft_rgba(Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
  return static_cast<Uint32>(r) << 24 | static_cast<Uint32>(g) << 16 | static_cast<Uint32>(b) << 8 | a;
}
