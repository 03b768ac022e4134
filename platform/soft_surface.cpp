/*
 * Copies, converts and fills rectangles of 3- or 4-byte surfaces by working directly in their
 * pixel memory. soft_blit and soft_convert first cut the work down to a rectangle that lies inside
 * both surfaces, then hand it to blit_rect. blit_rect either copies whole rows when nothing would
 * change the bytes, or goes pixel by pixel through soft_colours and soft_map, skipping keyed
 * pixels and blending. soft_fill writes one raw pixel value over a rectangle cut to the clip
 * rectangle.
 */
#include "platform/soft_surface.h"

#include <algorithm>
#include <cstring>

namespace {

// Pixels are assembled least significant byte first, whatever the host's byte order; write_pixel
// stores them the same way.
Uint32 read_pixel(const Uint8* p, int bpp) {
  return bpp == 3 ? static_cast<Uint32>(p[0] | p[1] << 8 | p[2] << 16) : static_cast<Uint32>(p[0] | p[1] << 8 | p[2] << 16 | p[3] << 24);
}

void write_pixel(Uint8* p, int bpp, Uint32 v) {
  p[0] = static_cast<Uint8>(v), p[1] = static_cast<Uint8>(v >> 8), p[2] = static_cast<Uint8>(v >> 16);
  if (bpp == 4) p[3] = static_cast<Uint8>(v >> 24);
}

// A channel the format lacks reads as 0, or as the otherwise value (255 for alpha), so a surface
// without alpha counts as opaque.
Uint8 part(Uint32 v, Uint32 mask, Uint8 shift, Uint8 otherwise) { return mask ? static_cast<Uint8>((v & mask) >> shift) : otherwise; }

bool same_format(const SDL_PixelFormat& a, const SDL_PixelFormat& b) {
  return a.BytesPerPixel == b.BytesPerPixel && a.Rmask == b.Rmask && a.Gmask == b.Gmask && a.Bmask == b.Bmask && a.Amask == b.Amask;
}

// Division truncates toward zero: s=255, d=0, a=128 gives 128, while s=0, d=255, a=128 gives -128
// + 255 = 127.
Uint8 blend(int s, int d, int a) { return static_cast<Uint8>((s - d) * a / 255 + d); }

Uint16 size_of(int v) { return static_cast<Uint16>(std::clamp(v, 0, 65535)); }

// A rectangle already clipped, pixel by pixel.
void blit_rect(const SDL_Surface* src, int sx, int sy, SDL_Surface* dst, int dx, int dy, int w, int h, const BlitStyle& style) {
  const SDL_PixelFormat& sf = *src->format;
  const SDL_PixelFormat& df = *dst->format;
  const int sb = sf.BytesPerPixel, db = df.BytesPerPixel;
  // The key is matched on colour bits only, and a 3-byte pixel has no top byte to compare.
  const Uint32 rgb = ~sf.Amask & (sb == 3 ? 0xFFFFFFu : 0xFFFFFFFFu);
  const Uint32 key = style.key & rgb;
  const bool blended = style.blended && (sf.Amask || style.alpha != 255);
  // Whole rows are copied only when no key, blend or change of format could alter a byte.
  if (!style.keyed && !blended && same_format(sf, df)) {
    for (int y = 0; y < h; ++y)
      std::memmove(static_cast<Uint8*>(dst->pixels) + (dy + y) * dst->pitch + dx * db,
                   static_cast<const Uint8*>(src->pixels) + (sy + y) * src->pitch + sx * sb, static_cast<size_t>(w * sb));
    return;
  }
  for (int y = 0; y < h; ++y) {
    const Uint8* sp = static_cast<const Uint8*>(src->pixels) + (sy + y) * src->pitch + sx * sb;
    Uint8* dp = static_cast<Uint8*>(dst->pixels) + (dy + y) * dst->pitch + dx * db;
    for (int x = 0; x < w; ++x, sp += sb, dp += db) {
      const Uint32 s = read_pixel(sp, sb);
      if (style.keyed && (s & rgb) == key) continue;
      Uint8 r, g, b, a, a_dst;
      soft_colours(s, &sf, &r, &g, &b, &a);
      if (blended) {
        // As SDL 1.2: a picture with its own alpha blends by that alone, one
        // without by the surface's; the destination keeps its alpha.
        if (!sf.Amask) a = style.alpha;
        Uint8 dr, dg, dbl;
        soft_colours(read_pixel(dp, db), &df, &dr, &dg, &dbl, &a_dst);
        r = blend(r, dr, a), g = blend(g, dg, a), b = blend(b, dbl, a);
        a = a_dst;
      }
      write_pixel(dp, db, soft_map(&df, r, g, b, a));
    }
  }
}

}  // namespace

Uint32 soft_map(const SDL_PixelFormat* f, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
  return static_cast<Uint32>(r) << f->Rshift | static_cast<Uint32>(g) << f->Gshift | static_cast<Uint32>(b) << f->Bshift |
         ((static_cast<Uint32>(a) << f->Ashift) & f->Amask);
}

void soft_colours(Uint32 pixel, const SDL_PixelFormat* f, Uint8* r, Uint8* g, Uint8* b, Uint8* a) {
  *r = part(pixel, f->Rmask, f->Rshift, 0), *g = part(pixel, f->Gmask, f->Gshift, 0), *b = part(pixel, f->Bmask, f->Bshift, 0);
  *a = part(pixel, f->Amask, f->Ashift, 255);
}

int soft_blit(const SDL_Surface* src, const SDL_Rect* src_rect, SDL_Surface* dst, SDL_Rect* dst_rect, const BlitStyle& style) {
  int dx = dst_rect ? dst_rect->x : 0, dy = dst_rect ? dst_rect->y : 0;
  int sx = 0, sy = 0, w = src->w, h = src->h;
  if (src_rect) {
    sx = src_rect->x, sy = src_rect->y, w = src_rect->w, h = src_rect->h;
    // A source rectangle starting left of or above the source moves the destination by the same
    // amount: x=-3, w=10 becomes x=0, w=7, placed 3 pixels further right.
    if (sx < 0) w += sx, dx -= sx, sx = 0;
    if (sy < 0) h += sy, dy -= sy, sy = 0;
    w = std::min(w, src->w - sx);
    h = std::min(h, src->h - sy);
  }
  const SDL_Rect& c = dst->clip_rect;
  // Clipping to the destination trims the source by the same amount, so sx and dx stay paired.
  if (c.x > dx) w -= c.x - dx, sx += c.x - dx, dx = c.x;
  if (c.y > dy) h -= c.y - dy, sy += c.y - dy, dy = c.y;
  w = std::min(w, c.x + c.w - dx);
  h = std::min(h, c.y + c.h - dy);
  const bool drawn = w > 0 && h > 0;
  // When nothing is drawn, the rectangle keeps its clipped position with zero width and height.
  if (dst_rect) *dst_rect = SDL_Rect{static_cast<Sint16>(dx), static_cast<Sint16>(dy), size_of(drawn ? w : 0), size_of(drawn ? h : 0)};
  if (drawn) blit_rect(src, sx, sy, dst, dx, dy, w, h, style);
  return 0;
}

void soft_convert(const SDL_Surface* src, SDL_Surface* dst) {
  const int w = std::min(src->w, dst->w), h = std::min(src->h, dst->h);
  if (w > 0 && h > 0) blit_rect(src, 0, 0, dst, 0, 0, w, h, BlitStyle{});
}

int soft_fill(SDL_Surface* dst, const SDL_Rect* rect, Uint32 pixel) {
  const SDL_Rect& c = dst->clip_rect;
  // The ends are exclusive; a rectangle that misses the clip rectangle leaves x2<=x1 or y2<=y1,
  // and the loops write nothing.
  int x1 = c.x, y1 = c.y, x2 = c.x + c.w, y2 = c.y + c.h;
  if (rect) {
    x1 = std::max(x1, static_cast<int>(rect->x)), y1 = std::max(y1, static_cast<int>(rect->y));
    x2 = std::min(x2, rect->x + rect->w), y2 = std::min(y2, rect->y + rect->h);
  }
  const int bpp = dst->format->BytesPerPixel;
  for (int y = y1; y < y2; ++y) {
    Uint8* p = static_cast<Uint8*>(dst->pixels) + y * dst->pitch + x1 * bpp;
    for (int x = x1; x < x2; ++x, p += bpp) write_pixel(p, bpp, pixel);
  }
  return 0;
}
