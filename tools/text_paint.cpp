/*
 * Paints pictures pixel by pixel on 32-bit surfaces, with bounds and pixel-size checks in
 * get_pixel and put_pixel. Every shape painter, from rectangles and ellipses to lines, gradients
 * and triangles, reaches the surface only through put_pixel, so each one clips and alpha-blends
 * the same way. The sprite blitters read sheet pixels between SDL_LockSurface and
 * SDL_UnlockSurface and write them back through the same painters.
 */
#include "tools/text_paint.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

Rgb mix(Rgb a, Rgb b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  // Each channel, alpha included, is rounded to the nearest value: p 0, q 255 and t 0.5 give
  // 127.5, which becomes 128.
  auto m = [t](uint8_t p, uint8_t q) { return static_cast<uint8_t>(std::lround(p + (q - p) * t)); };
  return Rgb(m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a));
}

// Assumes 4 bytes per pixel and a point inside the surface; both callers check these first.
static uint32_t* pixel_at(SDL_Surface* s, int x, int y) {
  return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch) + x;
}

Rgb get_pixel(SDL_Surface* s, int x, int y) {
  // Off the surface, or on a surface whose pixels are not 4 bytes, the result is transparent
  // black.
  if (x < 0 || y < 0 || x >= s->w || y >= s->h || s->format->BytesPerPixel != 4) return Rgb();
  Rgb c;
  SDL_GetRGBA(*pixel_at(s, x, y), s->format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

void put_pixel(SDL_Surface* s, int x, int y, Rgb c) {
  if (c.a == 0 || x < 0 || y < 0 || x >= s->w || y >= s->h || s->format->BytesPerPixel != 4) return;
  if (c.a < 255) {
    // Porter-Duff "over", so translucent paint on a transparent surface keeps
    // its own colour and its alpha.
    const Rgb u = get_pixel(s, x, y);
    // The destination counts only where the paint leaves it uncovered. Alpha 128 over a fully
    // transparent pixel gives au 0, so the paint's own colour and alpha 128 are stored. Over an
    // opaque pixel, out comes to 1 and the result is opaque.
    const double ac = c.a / 255.0, au = u.a / 255.0 * (1.0 - ac), out = ac + au;
    auto ch = [&](uint8_t p, uint8_t q) { return static_cast<uint8_t>(std::lround((p * ac + q * au) / out)); };
    c = Rgb(ch(c.r, u.r), ch(c.g, u.g), ch(c.b, u.b), static_cast<uint8_t>(std::lround(out * 255.0)));
  }
  *pixel_at(s, x, y) = SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a);
}

void fill_rect(SDL_Surface* s, int x, int y, int w, int h, Rgb c) {
  // A zero or negative width or height paints nothing.
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) put_pixel(s, i, j, c);
}

void frame_rect(SDL_Surface* s, int x, int y, int w, int h, Rgb c) {
  fill_rect(s, x, y, w, 1, c);
  fill_rect(s, x, y + h - 1, w, 1, c);
  // The sides skip the top and bottom rows so no corner pixel is painted twice.
  fill_rect(s, x, y + 1, 1, h - 2, c);
  fill_rect(s, x + w - 1, y + 1, 1, h - 2, c);
}

void fill_round_rect(SDL_Surface* s, int x, int y, int w, int h, int r, Rgb c) {
  for (int j = 0; j < h; ++j) {
    for (int i = 0; i < w; ++i) {
      // dx and dy measure from the centre of the nearest corner circle; they are 0 along the
      // straight edges.
      const int dx = i < r ? r - i : (i >= w - r ? i - (w - 1 - r) : 0);
      const int dy = j < r ? r - j : (j >= h - r ? j - (h - 1 - r) : 0);
      // The extra r / 2 rounds the corners. With r 2 the limit is 5: the very corner (2, 2) gives
      // 8 and stays blank, while (1, 2) gives 5 and is painted.
      if (dx * dx + dy * dy <= r * r + r / 2) put_pixel(s, x + i, y + j, c);
    }
  }
}

static bool inside_ellipse(int dx, int dy, int rx, int ry) {
  // A zero radius leaves only the centre pixel.
  if (rx <= 0 || ry <= 0) return dx == 0 && dy == 0;
  // Dividing by r(r + 0.5) rather than r squared lets the axis tips in. With rx 3, dx 3 gives 9 /
  // 10.5, about 0.86, so that tip is painted.
  const double u = (dx * dx) / (rx * (rx + 0.5)), v = (dy * dy) / (ry * (ry + 0.5));
  return u + v <= 1.0;
}

void fill_ellipse(SDL_Surface* s, int cx, int cy, int rx, int ry, Rgb c) {
  for (int dy = -ry; dy <= ry; ++dy)
    for (int dx = -rx; dx <= rx; ++dx)
      if (inside_ellipse(dx, dy, rx, ry)) put_pixel(s, cx + dx, cy + dy, c);
}

void ring_ellipse(SDL_Surface* s, int cx, int cy, int rx, int ry, Rgb c) {
  for (int dy = -ry; dy <= ry; ++dy) {
    for (int dx = -rx; dx <= rx; ++dx) {
      if (!inside_ellipse(dx, dy, rx, ry)) continue;
      // A pixel is on the ring when it is inside and at least one of its four neighbours is
      // outside.
      const bool edge = !inside_ellipse(dx + 1, dy, rx, ry) || !inside_ellipse(dx - 1, dy, rx, ry) ||
                        !inside_ellipse(dx, dy + 1, rx, ry) || !inside_ellipse(dx, dy - 1, rx, ry);
      if (edge) put_pixel(s, cx + dx, cy + dy, c);
    }
  }
}

void fill_circle(SDL_Surface* s, int cx, int cy, int r, Rgb c) { fill_ellipse(s, cx, cy, r, r, c); }

void draw_line(SDL_Surface* s, int x0, int y0, int x1, int y1, Rgb c) {
  // dy is kept negative so a single error term covers every direction; both end points are
  // painted.
  const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    put_pixel(s, x0, y0, c);
    if (x0 == x1 && y0 == y1) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

void thick_line(SDL_Surface* s, int x0, int y0, int x1, int y1, int r, Rgb c) {
  if (r <= 0) {
    draw_line(s, x0, y0, x1, y1, c);
    return;
  }
  // Each pixel once, so translucent strokes stay even.
  const int minx = std::min(x0, x1) - r, maxx = std::max(x0, x1) + r;
  const int miny = std::min(y0, y1) - r, maxy = std::max(y0, y1) + r;
  // Each pixel in the box widened by r is projected onto the segment. t is clamped to the ends, so
  // the stroke gets round caps, and a zero-length line becomes a disc at (x0, y0).
  const double vx = x1 - x0, vy = y1 - y0, len2 = vx * vx + vy * vy;
  for (int y = miny; y <= maxy; ++y) {
    for (int x = minx; x <= maxx; ++x) {
      double t = len2 > 0 ? ((x - x0) * vx + (y - y0) * vy) / len2 : 0.0;
      t = std::clamp(t, 0.0, 1.0);
      const double ex = x0 + t * vx - x, ey = y0 + t * vy - y;
      if (ex * ex + ey * ey <= r * r + 0.5 * r) put_pixel(s, x, y, c);
    }
  }
}

void fill_gradient(SDL_Surface* s, int x, int y, int w, int h, Rgb top, Rgb bottom) {
  // The first row gets the top colour and the last row the bottom colour; a one-row gradient is
  // all top colour.
  for (int j = 0; j < h; ++j) fill_rect(s, x, y + j, w, 1, mix(top, bottom, h > 1 ? j / double(h - 1) : 0.0));
}

void fill_triangle(SDL_Surface* s, int x0, int y0, int x1, int y1, int x2, int y2, Rgb c) {
  const int minx = std::min({x0, x1, x2}), maxx = std::max({x0, x1, x2});
  const int miny = std::min({y0, y1, y2}), maxy = std::max({y0, y1, y2});
  auto edge = [](int ax, int ay, int bx, int by, int px, int py) {
    return static_cast<long>(bx - ax) * (py - ay) - static_cast<long>(by - ay) * (px - ax);
  };
  for (int y = miny; y <= maxy; ++y) {
    for (int x = minx; x <= maxx; ++x) {
      const long a = edge(x0, y0, x1, y1, x, y), b = edge(x1, y1, x2, y2, x, y), d = edge(x2, y2, x0, y0, x, y);
      // The three edge values share a sign inside the triangle whichever way its corners wind;
      // pixels on an edge count as inside.
      if ((a >= 0 && b >= 0 && d >= 0) || (a <= 0 && b <= 0 && d <= 0)) put_pixel(s, x, y, c);
    }
  }
}

static void blit_any(SDL_Surface* dst, SDL_Surface* sheet, GenFrame f, int dx, int dy, int scale, bool flip) {
  if (!sheet || f.w <= 0 || f.h <= 0 || scale < 1) return;
  SDL_LockSurface(sheet);
  for (int j = 0; j < f.h; ++j) {
    for (int i = 0; i < f.w; ++i) {
      const int sx = f.x + i, sy = f.y + j;
      if (sx < 0 || sy < 0 || sx >= sheet->w || sy >= sheet->h) continue;
      const uint32_t raw = surface_pixel(sheet, sx, sy);
      Rgb c;
      SDL_GetRGBA(raw, sheet->format, &c.r, &c.g, &c.b, &c.a);
      const int col = flip ? f.w - 1 - i : i;
      // Each sheet pixel becomes a scale-by-scale square painted through fill_rect, so its alpha
      // blends. With flip, column i lands at f.w - 1 - i.
      fill_rect(dst, dx + col * scale, dy + j * scale, scale, scale, c);
    }
  }
  SDL_UnlockSurface(sheet);
}

void blit_frame(SDL_Surface* dst, SDL_Surface* sheet, GenFrame f, int dx, int dy, int scale) {
  blit_any(dst, sheet, f, dx, dy, scale, false);
}

void blit_frame_flipped(SDL_Surface* dst, SDL_Surface* sheet, GenFrame f, int dx, int dy, int scale) {
  blit_any(dst, sheet, f, dx, dy, scale, true);
}

void blit_frame_sized(SDL_Surface* dst, SDL_Surface* sheet, GenFrame f, int dx, int dy, int dw, int dh) {
  if (!sheet || f.w <= 0 || f.h <= 0 || dw <= 0 || dh <= 0) return;
  SDL_LockSurface(sheet);
  for (int j = 0; j < dh; ++j) {
    for (int i = 0; i < dw; ++i) {
      // Nearest-pixel sampling. With f.w 16 and dw 40, i 39 reads source column 39 * 16 / 40,
      // which is 15, the last one.
      const int sx = f.x + i * f.w / dw, sy = f.y + j * f.h / dh;
      if (sx < 0 || sy < 0 || sx >= sheet->w || sy >= sheet->h) continue;
      const uint32_t raw = surface_pixel(sheet, sx, sy);
      Rgb c;
      SDL_GetRGBA(raw, sheet->format, &c.r, &c.g, &c.b, &c.a);
      put_pixel(dst, dx + i, dy + j, c);
    }
  }
  SDL_UnlockSurface(sheet);
}
