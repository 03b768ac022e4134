// SDL_gfx's filledPieColor allocates its vertex list on every call, and the
// bee's wing draws two pies a frame. This builds the very same vertex list
// (the same double sums, step for step) in a buffer on the stack. Pies with
// more vertices than the buffer holds, which only radii far beyond the
// screen's need, go to SDL_gfx itself.
//
// The polygon fill is SDL_gfx's scan-line rule done again without its qsort
// per line and its per-pixel shifts: the same crossings, the same rounding of
// span ends, the same blend (d + ((s - d) * a >> 8)) looked up from a table
// made once per polygon. Surfaces other than a plain 3-byte one, and
// coordinates large enough to overflow SDL_gfx's 16.16 sums, go to SDL_gfx.
// A handheld may carry another SDL_gfx with other sums, so the own fill is
// checked against the one in use before it is trusted (filled_polygon_handles).
#include "draw/pie.h"

#include <SDL.h>
#include <SDL_gfxPrimitives.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "platform/surface_fields.h"

namespace {

constexpr int MAX_POINTS = 512;
constexpr int SAFE_COORD = 16383;  // 16.16 sums and their differences stay in an int

bool outside_clip(const SDL_Surface* dst, int16_t x, int16_t y, int16_t rad) {
  const SDL_Rect& c = dst->clip_rect;
  if (static_cast<int16_t>(x + rad) < c.x) return true;
  if (static_cast<int16_t>(x - rad) > static_cast<int16_t>(c.x + c.w - 1)) return true;
  if (static_cast<int16_t>(y + rad) < c.y) return true;
  return static_cast<int16_t>(y - rad) > static_cast<int16_t>(c.y + c.h - 1);
}

int16_t along(int16_t centre, double dr, double v) { return static_cast<int16_t>(centre + static_cast<int>(dr * v)); }

// ---- the fill ----

struct Edge {
  int y1, y2, x1, x2;  // y1 < y2
};

// What one span of a line does to the screen: a table per byte of the pixel
// for a blend, or the three bytes to store for an opaque colour.
struct Paint {
  bool opaque;
  Uint8 bytes[3];
  Uint8 table[3][256];
};

bool plain_screen(const SDL_Surface* dst) {
  const SDL_PixelFormat* f = dst->format;
  return f->BytesPerPixel == 3 && !f->palette && !surface_must_lock(dst) && dst->pixels &&
         f->Rshift % 8 == 0 && f->Gshift % 8 == 0 && f->Bshift % 8 == 0 && f->Rshift < 24 && f->Gshift < 24 && f->Bshift < 24;
}

bool coordinates_safe(const Sint16* vx, const Sint16* vy, int n) {
  for (int i = 0; i < n; ++i)
    if (vx[i] < -SAFE_COORD || vx[i] > SAFE_COORD || vy[i] < -SAFE_COORD || vy[i] > SAFE_COORD) return false;
  return true;
}

void make_paint(const SDL_PixelFormat* f, uint32_t colour, Paint& p) {
  const int alpha = static_cast<int>(colour & 0xFF);
  const Uint32 mapped = SDL_MapRGBA(const_cast<SDL_PixelFormat*>(f), static_cast<Uint8>(colour >> 24), static_cast<Uint8>(colour >> 16),
                                    static_cast<Uint8>(colour >> 8), static_cast<Uint8>(alpha));
  p.opaque = alpha == 255;
  if (p.opaque) {
    for (int k = 0; k < 3; ++k)
      p.bytes[k] = static_cast<Uint8>(SDL_BYTEORDER == SDL_BIG_ENDIAN ? mapped >> (8 * (2 - k)) : mapped >> (8 * k));
    return;
  }
  const int shifts[3] = {f->Rshift, f->Gshift, f->Bshift};
  for (int shift : shifts) {
    const int s = static_cast<int>((mapped >> shift) & 0xFF);
    Uint8* t = p.table[shift / 8];
    for (int d = 0; d < 256; ++d) t[d] = static_cast<Uint8>(d + ((s - d) * alpha >> 8));
  }
}

// Pixels x1..x2 of one row, already clipped.
void paint_span(Uint8* row, int x1, int x2, const Paint& p) {
  Uint8* px = row + 3 * x1;
  Uint8* const end = row + 3 * x2 + 3;
  if (p.opaque) {
    for (; px != end; px += 3) px[0] = p.bytes[0], px[1] = p.bytes[1], px[2] = p.bytes[2];
    return;
  }
  for (; px != end; px += 3) px[0] = p.table[0][px[0]], px[1] = p.table[1][px[1]], px[2] = p.table[2][px[2]];
}

// hlineColor: the ends in either order, clipped to the clip rectangle.
void hline(SDL_Surface* dst, int xa, int xb, int y, const Paint& p) {
  Sint16 x1 = static_cast<Sint16>(xa), x2 = static_cast<Sint16>(xb);
  if (x1 > x2) std::swap(x1, x2);
  const SDL_Rect& c = dst->clip_rect;
  const Sint16 left = c.x, right = static_cast<Sint16>(c.x + c.w - 1);
  if (x2 < left || x1 > right) return;
  if (x1 < left) x1 = left;
  if (x2 > right) x2 = right;
  paint_span(static_cast<Uint8*>(dst->pixels) + y * dst->pitch, x1, x2, p);
}

// The edges with their lower end first; level edges never cross a line.
int edges_of(const Sint16* vx, const Sint16* vy, int n, Edge* edges) {
  int count = 0;
  for (int i = 0; i < n; ++i) {
    const int a = i == 0 ? n - 1 : i - 1, b = i;
    if (vy[a] < vy[b]) edges[count++] = {vy[a], vy[b], vx[a], vx[b]};
    else if (vy[a] > vy[b]) edges[count++] = {vy[b], vy[a], vx[b], vx[a]};
  }
  return count;
}

// The 16.16 crossings of line y, sorted; a line meets a closed outline an even
// number of times.
int crossings(const Edge* edges, int count, int y, int maxy, int* out) {
  int ints = 0;
  for (int i = 0; i < count; ++i) {
    const Edge& e = edges[i];
    if ((y >= e.y1 && y < e.y2) || (y == maxy && y > e.y1 && y <= e.y2)) {
      const int v = ((65536 * (y - e.y1)) / (e.y2 - e.y1)) * (e.x2 - e.x1) + 65536 * e.x1;
      int j = ints++;
      for (; j > 0 && out[j - 1] > v; --j) out[j] = out[j - 1];
      out[j] = v;
    }
  }
  return ints;
}

int round_end(int v) { return (v >> 16) + ((v & 32768) >> 15); }

void own_fill(SDL_Surface* dst, const Sint16* vx, const Sint16* vy, int n, uint32_t colour) {
  int miny = vy[0], maxy = vy[0];
  for (int i = 1; i < n; ++i) miny = std::min(miny, static_cast<int>(vy[i])), maxy = std::max(maxy, static_cast<int>(vy[i]));
  const SDL_Rect& c = dst->clip_rect;
  const int top = std::max(miny, static_cast<int>(c.y));
  const int bottom = std::min(maxy, static_cast<int>(static_cast<Sint16>(c.y + c.h - 1)));
  if (top > bottom) return;
  Edge edges[MAX_POINTS];
  int ints[MAX_POINTS];
  const int count = edges_of(vx, vy, n, edges);
  Paint paint;
  make_paint(dst->format, colour, paint);
  for (int y = top; y <= bottom; ++y) {
    const int found = crossings(edges, count, y, maxy, ints);
    for (int i = 0; i + 1 < found; i += 2) hline(dst, round_end(ints[i] + 1), round_end(ints[i + 1] - 1), y, paint);
  }
}

// ---- the check against SDL_gfx ----

bool enabled = true;
PolygonFill reference = nullptr;

int reference_fill(SDL_Surface* dst, const Sint16* vx, const Sint16* vy, int n, uint32_t colour) {
  return reference ? reference(dst, vx, vy, n, colour) : filledPolygonColor(dst, vx, vy, n, colour);
}

// The wing's own outline (a pie), a notched one, one with level edges and
// half-pixel crossings, and one over the corner, in an opaque, a translucent
// and a nearly clear colour over a background of every byte value.
constexpr int PROBE_W = 96, PROBE_H = 72;
struct ProbeShape {
  int n;
  Sint16 x[8], y[8];
};
constexpr ProbeShape PROBE_SHAPES[] = {
    {8, {40, 10, 6, 9, 18, 30, 44, 40}, {30, 28, 20, 10, 3, 0, 2, 30}},
    {6, {5, 60, 60, 30, 45, 5}, {5, 8, 50, 25, 60, 55}},
    {4, {70, 95, 95, 70}, {10, 10, 40, 40}},
    {5, {50, 93, 71, 66, 52}, {33, 47, 69, 55, 60}},
    {3, {-20, 30, -5}, {60, 90, 40}},
};
constexpr uint32_t PROBE_COLOURS[] = {0xFFFFFF40, 0x0000FF30, 0x13C113FF, 0x80FF2001, 0xF0E0D0C8};

SDL_Surface* probe_screen(const SDL_PixelFormat* f) {
  SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, PROBE_W, PROBE_H, f->BitsPerPixel, f->Rmask, f->Gmask, f->Bmask, f->Amask);
  if (!s) return nullptr;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w * 3; ++x) static_cast<Uint8*>(s->pixels)[y * s->pitch + x] = static_cast<Uint8>(x * 11 + y * 7);
  return s;
}

bool probe_matches(const SDL_PixelFormat* f) {
  SDL_Surface* by_gfx = probe_screen(f);
  SDL_Surface* own = probe_screen(f);
  bool same = by_gfx && own;
  for (uint32_t colour : PROBE_COLOURS)
    for (const ProbeShape& p : PROBE_SHAPES) {
      if (!same) break;
      reference_fill(by_gfx, p.x, p.y, p.n, colour);
      own_fill(own, p.x, p.y, p.n, colour);
      for (int y = 0; same && y < PROBE_H; ++y)
        same = std::memcmp(static_cast<Uint8*>(by_gfx->pixels) + y * by_gfx->pitch, static_cast<Uint8*>(own->pixels) + y * own->pitch,
                           3 * PROBE_W) == 0;
    }
  SDL_FreeSurface(by_gfx);
  SDL_FreeSurface(own);
  return same;
}

// Verdicts per screen format; the game has one screen.
struct Verdict {
  Uint32 masks[3];
  bool own;
};
Verdict verdicts[4];
int verdict_count = 0;

bool own_fill_matches(const SDL_PixelFormat* f) {
  const Uint32 masks[3] = {f->Rmask, f->Gmask, f->Bmask};
  for (int i = 0; i < verdict_count; ++i)
    if (std::memcmp(verdicts[i].masks, masks, sizeof masks) == 0) return verdicts[i].own;
  const bool own = probe_matches(f);
  if (verdict_count < 4) verdicts[verdict_count++] = {{masks[0], masks[1], masks[2]}, own};
  return own;
}

}  // namespace

bool filled_polygon_handles(SDL_Surface* dst) { return enabled && dst && plain_screen(dst) && own_fill_matches(dst->format); }

void filled_polygon_enable(bool on) { enabled = on; }

void filled_polygon_reference(PolygonFill fill) {
  reference = fill;
  verdict_count = 0;
}

int filled_polygon(SDL_Surface* dst, const int16_t* vx, const int16_t* vy, int n, uint32_t colour) {
  if (!dst) return -1;
  if (!vx || !vy || n < 3 || n > MAX_POINTS || !coordinates_safe(vx, vy, n) || !filled_polygon_handles(dst))
    return reference_fill(dst, vx, vy, n, colour);
  if (dst->clip_rect.w == 0 || dst->clip_rect.h == 0) return 0;
  own_fill(dst, vx, vy, n, colour);
  return 0;
}

int filled_pie(SDL_Surface* dst, int16_t x, int16_t y, int16_t rad, int16_t start, int16_t end, uint32_t colour) {
  if (dst->clip_rect.w == 0 || dst->clip_rect.h == 0) return 0;
  if (rad < 0) return -1;
  start = static_cast<int16_t>(start % 360);
  end = static_cast<int16_t>(end % 360);
  if (rad == 0) return pixelColor(dst, x, y, colour);
  if (outside_clip(dst, x, y, rad)) return 0;

  const double dr = rad;
  const double step = 3.0 / dr;
  const double first = static_cast<double>(start) * (2.0 * M_PI / 360.0);
  double last = static_cast<double>(end) * (2.0 * M_PI / 360.0);
  if (start > end) last += 2.0 * M_PI;
  int points = 2;
  for (double a = first; a < last; a += step) ++points;
  if (points > MAX_POINTS) return filledPieColor(dst, x, y, rad, start, end, colour);

  Sint16 vx[MAX_POINTS], vy[MAX_POINTS];
  vx[0] = x;
  vy[0] = y;
  vx[1] = along(x, dr, std::cos(first));
  vy[1] = along(y, dr, std::sin(first));
  if (points < 3) return lineColor(dst, vx[0], vy[0], vx[1], vy[1], colour);
  double a = first;
  for (int i = 2; a < last; ++i) {
    a += step;
    if (a > last) a = last;
    vx[i] = along(x, dr, std::cos(a));
    vy[i] = along(y, dr, std::sin(a));
  }
  return filled_polygon(dst, vx, vy, points, colour);
}
