// SDL_gfx's filledPieColor allocates its vertex list on every call, and the
// bee's wing draws two pies a frame. This builds the very same vertex list
// (the same double sums, step for step) in a buffer on the stack and hands it
// to the same polygon fill. Pies with more vertices than the buffer holds,
// which only radii far beyond the screen's need, go to SDL_gfx itself.
#include "draw/pie.h"

#include <SDL.h>
#include <SDL_gfxPrimitives.h>

#include <cmath>

namespace {

constexpr int MAX_POINTS = 512;

bool outside_clip(const SDL_Surface* dst, int16_t x, int16_t y, int16_t rad) {
  const SDL_Rect& c = dst->clip_rect;
  if (static_cast<int16_t>(x + rad) < c.x) return true;
  if (static_cast<int16_t>(x - rad) > static_cast<int16_t>(c.x + c.w - 1)) return true;
  if (static_cast<int16_t>(y + rad) < c.y) return true;
  return static_cast<int16_t>(y - rad) > static_cast<int16_t>(c.y + c.h - 1);
}

int16_t along(int16_t centre, double dr, double v) { return static_cast<int16_t>(centre + static_cast<int>(dr * v)); }

}  // namespace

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
  return filledPolygonColor(dst, vx, vy, points, colour);
}
