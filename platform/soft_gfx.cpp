// SDL_gfx's arithmetic is kept as it is, down to its 16-bit coordinates and
// counters (which wrap), its float line clipping and its blend, because the
// browser's picture has to be the desktop's pixel for pixel. Some of what
// that keeps is surprising: an opaque line and a translucent one between the
// same ends cover different pixels (two different walks); a circle's octants
// and a filled circle's rows never put a pixel down twice, but where two
// spans of a filled polygon meet on one pixel (an outline crossing itself) a
// translucent colour is blended there twice.
#include "platform/soft_gfx.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// The platform layer can't reach the world's helper of this name; this is
// the same narrowing to 16 bits.
constexpr Sint16 wrap16(int64_t v) { return static_cast<Sint16>(static_cast<Uint16>(static_cast<uint64_t>(v))); }

// ---- one pixel ----

bool drawable(const SDL_Surface* dst) {
  return dst->format && dst->pixels && (dst->format->BytesPerPixel == 3 || dst->format->BytesPerPixel == 4);
}

Uint8* address(const SDL_Surface* dst, int x, int y) {
  return static_cast<Uint8*>(dst->pixels) + y * dst->pitch + x * dst->format->BytesPerPixel;
}

Uint32 load(const Uint8* p, int bytes) {
  if (bytes == 4) {
    Uint32 v;
    std::memcpy(&v, p, 4);
    return v;
  }
  if (SDL_BYTEORDER == SDL_BIG_ENDIAN) return static_cast<Uint32>(p[0]) << 16 | static_cast<Uint32>(p[1]) << 8 | p[2];
  return static_cast<Uint32>(p[2]) << 16 | static_cast<Uint32>(p[1]) << 8 | p[0];
}

void store(Uint8* p, int bytes, Uint32 v) {
  if (bytes == 4) {
    std::memcpy(p, &v, 4);
    return;
  }
  const Uint8 lo = static_cast<Uint8>(v), mid = static_cast<Uint8>(v >> 8), hi = static_cast<Uint8>(v >> 16);
  if (SDL_BYTEORDER == SDL_BIG_ENDIAN) p[0] = hi, p[1] = mid, p[2] = lo;
  else p[0] = lo, p[1] = mid, p[2] = hi;
}

// The colour as the surface stores it (SDL_MapRGBA's rule).
Uint32 mapped(const SDL_PixelFormat* f, Uint32 colour) {
  const Uint32 r = colour >> 24, g = (colour >> 16) & 0xFF, b = (colour >> 8) & 0xFF, a = colour & 0xFF;
  return (r >> f->Rloss) << f->Rshift | (g >> f->Gloss) << f->Gshift | (b >> f->Bloss) << f->Bshift |
         (((a >> f->Aloss) << f->Ashift) & f->Amask);
}

// Each channel moves toward the colour by alpha/256 of the way, rounded down
// (the product may be negative; the shift keeps its sign).
Uint32 channel(Uint32 d, Uint32 s, Uint32 mask, int shift, int alpha) {
  const int dc = static_cast<int>((d & mask) >> shift), sc = static_cast<int>((s & mask) >> shift);
  return (static_cast<Uint32>(dc + (((sc - dc) * alpha) >> 8)) << shift) & mask;
}

// What a primitive puts down: the stored colour, its alpha, and what a
// translucent paint adds to an alpha channel.
struct Paint {
  Uint32 value;
  int alpha;
  Uint32 cover;
  bool bytewise;   // a 3-byte pixel of three whole-byte channels: each byte blends alone
  Uint8 bytes[3];  // the colour as stored in such a pixel
};

// A translucent colour never makes a pixel of a surface with an alpha channel
// more transparent: the channel keeps its bits and gains those of
// sqrt(alpha * 255), rounded down.
Uint32 cover_of(const SDL_PixelFormat* f, int alpha) {
  Uint32 root = 0;
  while ((root + 1) * (root + 1) <= static_cast<Uint32>(alpha) * 255) ++root;
  return (root << f->Ashift) & f->Amask;
}

bool whole_byte(Uint32 mask, int shift) { return shift % 8 == 0 && shift < 24 && mask == 0xFFu << shift; }

Paint paint_of(const SDL_Surface* dst, Uint32 colour) {
  const SDL_PixelFormat* f = dst->format;
  const int alpha = static_cast<int>(colour & 0xFF);
  Paint p{mapped(f, colour), alpha, alpha == 255 ? 0 : cover_of(f, alpha), false, {}};
  p.bytewise = f->BytesPerPixel == 3 && whole_byte(f->Rmask, f->Rshift) && whole_byte(f->Gmask, f->Gshift) &&
               whole_byte(f->Bmask, f->Bshift) && (f->Rmask | f->Gmask | f->Bmask) == 0xFFFFFF;
  store(p.bytes, 3, p.value);
  return p;
}

Uint32 blended(const SDL_PixelFormat* f, Uint32 d, const Paint& p) {
  return channel(d, p.value, f->Rmask, f->Rshift, p.alpha) | channel(d, p.value, f->Gmask, f->Gshift, p.alpha) |
         channel(d, p.value, f->Bmask, f->Bshift, p.alpha) | (d & f->Amask) | p.cover;
}

// Pixels x1..x2 of row y, already inside the clip rectangle.
void span(SDL_Surface* dst, int x1, int x2, int y, const Paint& p) {
  const int bytes = dst->format->BytesPerPixel;
  Uint8* px = address(dst, x1, y);
  if (p.bytewise) {
    // The screen's case, and the bulk of the work (a flash covers it all).
    if (p.alpha == 255) {
      for (int x = x1; x <= x2; ++x, px += 3) px[0] = p.bytes[0], px[1] = p.bytes[1], px[2] = p.bytes[2];
      return;
    }
    for (int x = x1; x <= x2; ++x, px += 3)
      for (int k = 0; k < 3; ++k) px[k] = static_cast<Uint8>(px[k] + (((p.bytes[k] - px[k]) * p.alpha) >> 8));
    return;
  }
  for (int x = x1; x <= x2; ++x, px += bytes) store(px, bytes, p.alpha == 255 ? p.value : blended(dst->format, load(px, bytes), p));
}

// ---- the clip rectangle, as SDL_gfx reads it ----

struct Clip {
  Sint16 left, right, top, bottom;
  bool empty;
};

Clip clip_of(const SDL_Surface* dst) {
  const SDL_Rect& c = dst->clip_rect;
  return {wrap16(c.x), wrap16(c.x + c.w - 1), wrap16(c.y), wrap16(c.y + c.h - 1), c.w == 0 || c.h == 0};
}

// A single pixel, dropped outside the clip rectangle.
void put(SDL_Surface* dst, int x, int y, const Paint& p) {
  const SDL_Rect& c = dst->clip_rect;
  if (x < c.x || x > c.x + c.w - 1 || y < c.y || y > c.y + c.h - 1) return;
  span(dst, x, x, y, p);
}

// ---- the shapes ----

int hline(SDL_Surface* dst, Sint16 x1, Sint16 x2, Sint16 y, Uint32 colour) {
  const Clip c = clip_of(dst);
  if (c.empty) return 0;
  if (x1 > x2) std::swap(x1, x2);
  if (x2 < c.left || x1 > c.right || y < c.top || y > c.bottom) return 0;
  span(dst, std::max(x1, c.left), std::min(x2, c.right), y, paint_of(dst, colour));
  return 0;
}

int vline(SDL_Surface* dst, Sint16 x, Sint16 y1, Sint16 y2, Uint32 colour) {
  const Clip c = clip_of(dst);
  if (c.empty) return 0;
  if (y1 > y2) std::swap(y1, y2);
  if (x < c.left || x > c.right || y2 < c.top || y1 > c.bottom) return 0;
  const Paint p = paint_of(dst, colour);
  for (int y = std::max(y1, c.top); y <= std::min(y2, c.bottom); ++y) span(dst, x, x, y, p);
  return 0;
}

int box(SDL_Surface* dst, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Uint32 colour) {
  const Clip c = clip_of(dst);
  if (c.empty) return 0;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  if (x2 < c.left || x1 > c.right || y2 < c.top || y1 > c.bottom) return 0;
  x1 = std::clamp(x1, c.left, c.right);
  x2 = std::clamp(x2, c.left, c.right);
  y1 = std::clamp(y1, c.top, c.bottom);
  y2 = std::clamp(y2, c.top, c.bottom);
  const Paint p = paint_of(dst, colour);
  for (int y = y1; y <= y2; ++y) span(dst, x1, x2, y, p);
  return 0;
}

// Cohen-Sutherland in SDL_gfx's manner: the outside end is moved along a
// float slope, truncated, and the ends may come back swapped.
enum : int { LEFT_EDGE = 1, RIGHT_EDGE = 2, BOTTOM_EDGE = 4, TOP_EDGE = 8 };

int outcode(Sint16 x, Sint16 y, const Clip& c) {
  int code = 0;
  if (x < c.left) code |= LEFT_EDGE;
  else if (x > c.right) code |= RIGHT_EDGE;
  if (y < c.top) code |= TOP_EDGE;
  else if (y > c.bottom) code |= BOTTOM_EDGE;
  return code;
}

// A float truncated to 16 bits the way the x86 conversion does it.
Sint16 truncated(float v) {
  if (!(v > -2147483648.0f && v < 2147483648.0f)) return 0;
  return wrap16(static_cast<int64_t>(v));
}

bool clip_line(const Clip& c, Sint16& x1, Sint16& y1, Sint16& x2, Sint16& y2) {
  for (;;) {
    int code1 = outcode(x1, y1, c), code2 = outcode(x2, y2, c);
    if (!(code1 | code2)) return true;
    if (code1 & code2) return false;
    if (!code1) {
      std::swap(x1, x2);
      std::swap(y1, y2);
      std::swap(code1, code2);
    }
    const float m = x2 != x1 ? static_cast<float>(y2 - y1) / static_cast<float>(x2 - x1) : 1.0f;
    if (code1 & LEFT_EDGE) {
      y1 = wrap16(y1 + truncated(static_cast<float>(c.left - x1) * m));
      x1 = c.left;
    } else if (code1 & RIGHT_EDGE) {
      y1 = wrap16(y1 + truncated(static_cast<float>(c.right - x1) * m));
      x1 = c.right;
    } else if (code1 & BOTTOM_EDGE) {
      if (x2 != x1) x1 = wrap16(x1 + truncated(static_cast<float>(c.bottom - y1) / m));
      y1 = c.bottom;
    } else {
      if (x2 != x1) x1 = wrap16(x1 + truncated(static_cast<float>(c.top - y1) / m));
      y1 = c.top;
    }
  }
}

int line(SDL_Surface* dst, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Uint32 colour) {
  const Clip c = clip_of(dst);
  if (c.empty) return 0;
  if (!clip_line(c, x1, y1, x2, y2)) return 0;
  if (x1 == x2) {
    if (y1 == y2) {
      put(dst, x1, y1, paint_of(dst, colour));
      return 0;
    }
    return vline(dst, x1, y1, y2, colour);
  }
  if (y1 == y2) return hline(dst, x1, x2, y1, colour);

  const Paint p = paint_of(dst, colour);
  int dx = x2 - x1, dy = y2 - y1;
  const int sx = dx >= 0 ? 1 : -1, sy = dy >= 0 ? 1 : -1;
  if (p.alpha == 255) {
    // Opaque lines step the longer way over |d|+1 by |d|+1 counts.
    dx = sx * dx + 1;
    dy = sy * dy + 1;
    int major_x = sx, major_y = 0, minor_x = 0, minor_y = sy;
    if (dx < dy) {
      std::swap(dx, dy);
      major_x = 0, major_y = sy, minor_x = sx, minor_y = 0;
    }
    int x = x1, y = y1;
    for (int k = 0, acc = 0; k < dx; ++k) {
      span(dst, x, x, y, p);
      acc += dy;
      if (acc >= dx) {
        acc -= dx;
        x += minor_x, y += minor_y;
      }
      x += major_x, y += major_y;
    }
    return 0;
  }
  // Translucent lines are a Bresenham walk that breaks ties one way.
  const int ax = std::abs(dx) << 1, ay = std::abs(dy) << 1;
  int x = x1, y = y1;
  if (ax > ay) {
    for (int d = ay - (ax >> 1); x != x2;) {
      put(dst, x, y, p);
      if (d > 0 || (d == 0 && sx == 1)) {
        y += sy;
        d -= ax;
      }
      x += sx;
      d += ay;
    }
  } else {
    for (int d = ax - (ay >> 1); y != y2;) {
      put(dst, x, y, p);
      if (d > 0 || (d == 0 && sy == 1)) {
        x += sx;
        d -= ay;
      }
      y += sy;
      d += ax;
    }
  }
  put(dst, x, y, p);
  return 0;
}

// The midpoint walk round an eighth of a circle that both circles take, in
// SDL_gfx's 16-bit sums.
struct CircleWalk {
  Sint16 cx, cy, df, d_e, d_se;
  explicit CircleWalk(Sint16 rad) : cx(0), cy(rad), df(wrap16(1 - rad)), d_e(3), d_se(wrap16(-2 * rad + 5)) {}
  void step() {
    if (df < 0) {
      df = wrap16(df + d_e);
      d_e = wrap16(d_e + 2);
      d_se = wrap16(d_se + 2);
    } else {
      df = wrap16(df + d_se);
      d_e = wrap16(d_e + 2);
      d_se = wrap16(d_se + 4);
      cy = wrap16(cy - 1);
    }
    cx = wrap16(cx + 1);
  }
};

bool circle_outside(const Clip& c, Sint16 x, Sint16 y, Sint16 rad) {
  return wrap16(x + rad) < c.left || wrap16(x - rad) > c.right || wrap16(y + rad) < c.top || wrap16(y - rad) > c.bottom;
}

int circle(SDL_Surface* dst, Sint16 x, Sint16 y, Sint16 rad, Uint32 colour) {
  const Clip c = clip_of(dst);
  if (c.empty) return 0;
  if (rad < 0) return -1;
  const Paint p = paint_of(dst, colour);
  if (rad == 0) {
    put(dst, x, y, p);
    return 0;
  }
  if (circle_outside(c, x, y, rad)) return 0;
  CircleWalk w(rad);
  do {
    const Sint16 cx = w.cx, cy = w.cy;
    const Sint16 ypcy = wrap16(y + cy), ymcy = wrap16(y - cy);
    if (cx > 0) {
      const Sint16 xpcx = wrap16(x + cx), xmcx = wrap16(x - cx);
      put(dst, xmcx, ypcy, p);
      put(dst, xpcx, ypcy, p);
      put(dst, xmcx, ymcy, p);
      put(dst, xpcx, ymcy, p);
    } else {
      put(dst, x, ymcy, p);
      put(dst, x, ypcy, p);
    }
    const Sint16 xpcy = wrap16(x + cy), xmcy = wrap16(x - cy);
    if (cx > 0 && cx != cy) {
      const Sint16 ypcx = wrap16(y + cx), ymcx = wrap16(y - cx);
      put(dst, xmcy, ypcx, p);
      put(dst, xpcy, ypcx, p);
      put(dst, xmcy, ymcx, p);
      put(dst, xpcy, ymcx, p);
    } else if (cx == 0) {
      put(dst, xmcy, y, p);
      put(dst, xpcy, y, p);
    }
    w.step();
  } while (w.cx <= w.cy);
  return 0;
}

int filled_circle(SDL_Surface* dst, Sint16 x, Sint16 y, Sint16 rad, Uint32 colour) {
  const Clip c = clip_of(dst);
  if (c.empty) return 0;
  if (rad < 0) return -1;
  if (rad == 0) {
    put(dst, x, y, paint_of(dst, colour));
    return 0;
  }
  if (circle_outside(c, x, y, rad)) return 0;
  CircleWalk w(rad);
  Sint16 ocx = -1, ocy = -1;
  do {
    const Sint16 cx = w.cx, cy = w.cy;
    const Sint16 xpcx = wrap16(x + cx), xmcx = wrap16(x - cx), xpcy = wrap16(x + cy), xmcy = wrap16(x - cy);
    if (ocy != cy) {
      if (cy > 0) {
        hline(dst, xmcx, xpcx, wrap16(y + cy), colour);
        hline(dst, xmcx, xpcx, wrap16(y - cy), colour);
      } else {
        hline(dst, xmcx, xpcx, y, colour);
      }
      ocy = cy;
    }
    if (ocx != cx) {
      if (cx != cy) {
        if (cx > 0) {
          hline(dst, xmcy, xpcy, wrap16(y - cx), colour);
          hline(dst, xmcy, xpcy, wrap16(y + cx), colour);
        } else {
          hline(dst, xmcy, xpcy, y, colour);
        }
      }
      ocx = cx;
    }
    w.step();
  } while (w.cx <= w.cy);
  return 0;
}

// 32-bit arithmetic that wraps as the 16.16 sums of SDL_gfx's scan lines do.
int32_t wrap32(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }

int round_end(int32_t v) { return (v >> 16) + ((v & 32768) >> 15); }

// SDL_gfx orders a line's crossings with qsort and a comparator that
// subtracts, which wraps when two crossings lie more than 32767 pixels
// apart. The C library's qsort is a top-down merge sort; this is the same
// one, so even such far-flung outlines are filled the same.
void merge_sort(int32_t* v, size_t n, int32_t* tmp) {
  if (n <= 1) return;
  const size_t n1 = n / 2;
  merge_sort(v, n1, tmp);
  merge_sort(v + n1, n - n1, tmp);
  size_t i = 0, j = n1, k = 0;
  while (i < n1 && j < n) tmp[k++] = wrap32(int64_t{v[i]} - v[j]) <= 0 ? v[i++] : v[j++];
  while (i < n1) tmp[k++] = v[i++];
  std::copy(tmp, tmp + k, v);
}

int filled_polygon(SDL_Surface* dst, const Sint16* vx, const Sint16* vy, int n, Uint32 colour) {
  const Clip c = clip_of(dst);
  if (c.empty) return 0;
  if (!vx || !vy || n < 3) return -1;
  int miny = vy[0], maxy = vy[0];
  for (int i = 1; i < n; ++i) miny = std::min(miny, static_cast<int>(vy[i])), maxy = std::max(maxy, static_cast<int>(vy[i]));
  // Lines outside the clip rectangle draw nothing, so they aren't scanned.
  const int first = std::max(miny, static_cast<int>(c.top)), last = std::min(maxy, static_cast<int>(c.bottom));
  std::vector<int32_t> ints, tmp(static_cast<size_t>(n));
  ints.reserve(static_cast<size_t>(n));
  for (int y = first; y <= last; ++y) {
    ints.clear();
    for (int i = 0; i < n; ++i) {
      const int a = i == 0 ? n - 1 : i - 1;
      int y1 = vy[a], y2 = vy[i], x1 = vx[a], x2 = vx[i];
      if (y1 == y2) continue;
      if (y1 > y2) std::swap(y1, y2), std::swap(x1, x2);
      if ((y >= y1 && y < y2) || (y == maxy && y > y1 && y <= y2))
        ints.push_back(wrap32(static_cast<int64_t>(wrap32(int64_t{65536} * (y - y1)) / (y2 - y1)) * (x2 - x1) + int64_t{65536} * x1));
    }
    merge_sort(ints.data(), ints.size(), tmp.data());
    for (size_t i = 0; i + 1 < ints.size(); i += 2)
      hline(dst, wrap16(round_end(wrap32(int64_t{ints[i]} + 1))), wrap16(round_end(wrap32(int64_t{ints[i + 1]} - 1))), wrap16(y), colour);
  }
  return 0;
}

int filled_pie(SDL_Surface* dst, Sint16 x, Sint16 y, Sint16 rad, Sint16 start, Sint16 end, Uint32 colour) {
  const Clip c = clip_of(dst);
  if (c.empty) return 0;
  if (rad < 0) return -1;
  start = wrap16(start % 360);
  end = wrap16(end % 360);
  if (rad == 0) {
    put(dst, x, y, paint_of(dst, colour));
    return 0;
  }
  if (circle_outside(c, x, y, rad)) return 0;
  const double dr = rad;
  const double step = 3.0 / dr;
  const double from = static_cast<double>(start) * (2.0 * M_PI / 360.0);
  double to = static_cast<double>(end) * (2.0 * M_PI / 360.0);
  if (start > end) to += 2.0 * M_PI;
  auto along = [&](Sint16 centre, double v) { return wrap16(centre + static_cast<int>(dr * v)); };
  std::vector<Sint16> vx{x, along(x, std::cos(from))}, vy{y, along(y, std::sin(from))};
  for (double a = from; a < to;) {
    a += step;
    if (a > to) a = to;
    vx.push_back(along(x, std::cos(a)));
    vy.push_back(along(y, std::sin(a)));
  }
  if (vx.size() < 3) return line(dst, vx[0], vy[0], vx[1], vy[1], colour);
  return filled_polygon(dst, vx.data(), vy.data(), static_cast<int>(vx.size()), colour);
}

}  // namespace

int soft_pixel(SDL_Surface* dst, Sint16 x, Sint16 y, Uint32 colour) {
  if (!dst || !drawable(dst)) return -1;
  put(dst, x, y, paint_of(dst, colour));
  return 0;
}

int soft_hline(SDL_Surface* dst, Sint16 x1, Sint16 x2, Sint16 y, Uint32 colour) {
  return dst && drawable(dst) ? hline(dst, x1, x2, y, colour) : -1;
}

int soft_vline(SDL_Surface* dst, Sint16 x, Sint16 y1, Sint16 y2, Uint32 colour) {
  return dst && drawable(dst) ? vline(dst, x, y1, y2, colour) : -1;
}

int soft_line(SDL_Surface* dst, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Uint32 colour) {
  return dst && drawable(dst) ? line(dst, x1, y1, x2, y2, colour) : -1;
}

int soft_box(SDL_Surface* dst, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Uint32 colour) {
  return dst && drawable(dst) ? box(dst, x1, y1, x2, y2, colour) : -1;
}

int soft_circle(SDL_Surface* dst, Sint16 x, Sint16 y, Sint16 rad, Uint32 colour) {
  return dst && drawable(dst) ? circle(dst, x, y, rad, colour) : -1;
}

int soft_filled_circle(SDL_Surface* dst, Sint16 x, Sint16 y, Sint16 rad, Uint32 colour) {
  return dst && drawable(dst) ? filled_circle(dst, x, y, rad, colour) : -1;
}

int soft_filled_polygon(SDL_Surface* dst, const Sint16* vx, const Sint16* vy, int n, Uint32 colour) {
  return dst && drawable(dst) ? filled_polygon(dst, vx, vy, n, colour) : -1;
}

int soft_filled_pie(SDL_Surface* dst, Sint16 x, Sint16 y, Sint16 rad, Sint16 start, Sint16 end, Uint32 colour) {
  return dst && drawable(dst) ? filled_pie(dst, x, y, rad, start, end, colour) : -1;
}
