// SDL's blit and fill for surfaces kept in memory, with the desktop's
// pixels: SDL 1.2's clipping, and the blend of the SDL 2 under the desktop's
// sdl12-compat, (s - d) * a / 255 + d. The browser build's surfaces
// (web_surface.cpp) are drawn by these; the desktop's tests hold them to SDL.
//
// Only surfaces of 3 or 4 bytes a pixel with channels of whole bytes; a
// surface is read through its pixels, pitch, format masks and shifts and
// clip rectangle. What SDL keeps beside them (colour key, surface alpha,
// the flags) comes in a BlitStyle, since the browser's SDL headers have no
// place for the first two.
#pragma once

#include <SDL.h>

struct BlitStyle {
  bool keyed = false;  // pixels of the key's colour are left out
  Uint32 key = 0;      // in the source's format
  bool blended = false;  // blended by the pixel's alpha times `alpha`
  Uint8 alpha = 255;
};

// The source rectangle (all of src when null) placed at dst_rect's x and y,
// clipped to the source and to the destination's clip rectangle as SDL does;
// dst_rect (when given) comes back as what was drawn. Returns 0.
int soft_blit(const SDL_Surface* src, const SDL_Rect* src_rect, SDL_Surface* dst, SDL_Rect* dst_rect, const BlitStyle& style);
// Every pixel of src in dst's format: colours and alpha carried, nothing blended.
void soft_convert(const SDL_Surface* src, SDL_Surface* dst);
// The rectangle (the clip rectangle when null) cut to the clip rectangle and
// filled with the pixel value. Returns 0.
int soft_fill(SDL_Surface* dst, const SDL_Rect* rect, Uint32 pixel);
Uint32 soft_map(const SDL_PixelFormat* f, Uint8 r, Uint8 g, Uint8 b, Uint8 a);
void soft_colours(Uint32 pixel, const SDL_PixelFormat* f, Uint8* r, Uint8* g, Uint8* b, Uint8* a);
