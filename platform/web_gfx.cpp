// The SDL_gfx primitives the game draws with, for the browser, where SDL_gfx
// has no build: every surface there lives in memory, so the same drawing code
// as SDL_gfx's own puts the same pixels down as on the desktop.
#include <SDL.h>
#include <SDL_gfxPrimitives.h>

#include "platform/soft_gfx.h"

extern "C" {

int pixelColor(SDL_Surface* dst, Sint16 x, Sint16 y, Uint32 colour) { return soft_pixel(dst, x, y, colour); }

int hlineColor(SDL_Surface* dst, Sint16 x1, Sint16 x2, Sint16 y, Uint32 colour) { return soft_hline(dst, x1, x2, y, colour); }

int lineColor(SDL_Surface* dst, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Uint32 colour) {
  return soft_line(dst, x1, y1, x2, y2, colour);
}

int boxColor(SDL_Surface* dst, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Uint32 colour) { return soft_box(dst, x1, y1, x2, y2, colour); }

int boxRGBA(SDL_Surface* dst, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
  return soft_box(dst, x1, y1, x2, y2, soft_rgba(r, g, b, a));
}

int circleColor(SDL_Surface* dst, Sint16 x, Sint16 y, Sint16 rad, Uint32 colour) { return soft_circle(dst, x, y, rad, colour); }

int filledCircleColor(SDL_Surface* dst, Sint16 x, Sint16 y, Sint16 rad, Uint32 colour) {
  return soft_filled_circle(dst, x, y, rad, colour);
}

int filledPolygonColor(SDL_Surface* dst, const Sint16* vx, const Sint16* vy, int n, Uint32 colour) {
  return soft_filled_polygon(dst, vx, vy, n, colour);
}

int filledPieColor(SDL_Surface* dst, Sint16 x, Sint16 y, Sint16 rad, Sint16 start, Sint16 end, Uint32 colour) {
  return soft_filled_pie(dst, x, y, rad, start, end, colour);
}

}  // extern "C"
