// Small raster painting on the generator's RGBA surfaces (new_rgba_surface):
// the pictures are painted pixel by pixel so every build makes the same bytes.
#pragma once

#include <cstdint>

#include "tools/gen.h"

struct SDL_Surface;

struct Rgb {
  uint8_t r, g, b, a;
  constexpr Rgb() : r(0), g(0), b(0), a(0) {}
  constexpr Rgb(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool none() const { return a == 0; }
};

// Mixes two colours: t 0 gives a, t 1 gives b.
Rgb mix(Rgb a, Rgb b, double t);

// Every painter clips to the surface and blends by the colour's alpha.
void put_pixel(SDL_Surface* s, int x, int y, Rgb c);
Rgb get_pixel(SDL_Surface* s, int x, int y);
void fill_rect(SDL_Surface* s, int x, int y, int w, int h, Rgb c);
void frame_rect(SDL_Surface* s, int x, int y, int w, int h, Rgb c);
void fill_round_rect(SDL_Surface* s, int x, int y, int w, int h, int r, Rgb c);
void fill_ellipse(SDL_Surface* s, int cx, int cy, int rx, int ry, Rgb c);
void ring_ellipse(SDL_Surface* s, int cx, int cy, int rx, int ry, Rgb c);
void fill_circle(SDL_Surface* s, int cx, int cy, int r, Rgb c);
void draw_line(SDL_Surface* s, int x0, int y0, int x1, int y1, Rgb c);
void thick_line(SDL_Surface* s, int x0, int y0, int x1, int y1, int r, Rgb c);
// Vertical gradient from top to bottom colour.
void fill_gradient(SDL_Surface* s, int x, int y, int w, int h, Rgb top, Rgb bottom);
// A filled triangle.
void fill_triangle(SDL_Surface* s, int x0, int y0, int x1, int y1, int x2, int y2, Rgb c);

// Copies a frame of a sprite sheet onto the surface at (dx, dy), blending by
// the sheet's alpha, each pixel scaled up to a square of `scale` pixels.
void blit_frame(SDL_Surface* dst, SDL_Surface* sheet, GenFrame f, int dx, int dy, int scale = 1);
// Copies a frame resized to dw by dh (nearest pixel), blending by alpha.
void blit_frame_sized(SDL_Surface* dst, SDL_Surface* sheet, GenFrame f, int dx, int dy, int dw, int dh);
// The same, flipped left to right.
void blit_frame_flipped(SDL_Surface* dst, SDL_Surface* sheet, GenFrame f, int dx, int dy, int scale = 1);
