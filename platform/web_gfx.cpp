// The few SDL_gfx primitives the game draws with, for the browser, where
// SDL_gfx has no build and the browser's SDL lacks most of them (its line is
// blurred by the canvas and its box is one pixel short). Same arguments,
// pixels and colours (0xRRGGBBAA, blended by alpha) as SDL_gfx's.
#include <SDL.h>
#include <SDL_gfxPrimitives.h>
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// The pixels of one primitive, gathered as runs of one row and then put on
// the surface's canvas in one go: the browser's SDL keeps every surface in a
// canvas, and reading it back for each primitive would cost more than the
// whole pass. Whole-pixel rectangles on a canvas are exact; alpha below 255
// blends as the canvas does, which may differ from SDL_gfx by one step.
class Painter {
 public:
  Painter(SDL_Surface* dst, Uint32 colour) : dst_(dst), colour_(colour) {
    if (dst) clip_ = dst->clip_rect;
  }
  ~Painter() { flush(); }
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  bool ready() const { return dst_ != nullptr; }

  void put(int x, int y) { hline(x, x, y); }

  void hline(int x1, int x2, int y) {
    if (x1 > x2) std::swap(x1, x2);
    x1 = std::max(x1, static_cast<int>(clip_.x));
    x2 = std::min(x2, clip_.x + clip_.w - 1);
    if (x1 > x2 || y < clip_.y || y >= clip_.y + clip_.h) return;
    runs_.insert(runs_.end(), {x1, x2, y});
  }

 private:
  void flush() {
    if (runs_.empty()) return;
    const int r = static_cast<int>((colour_ >> 24) & 0xFF), g = static_cast<int>((colour_ >> 16) & 0xFF);
    const int b = static_cast<int>((colour_ >> 8) & 0xFF), a = static_cast<int>(colour_ & 0xFF);
    // clang-format off
    EM_ASM({
      var s = SDL.surfaces[$0];
      if (!s || !s.ctx) return;
      var ctx = s.ctx;
      ctx.save();
      ctx.globalAlpha = $5 / 255;
      ctx.fillStyle = 'rgb(' + $2 + ',' + $3 + ',' + $4 + ')';
      for (var i = 0, at = $1 >> 2; i < $6; i++, at += 3)
        ctx.fillRect(HEAP32[at], HEAP32[at + 2], HEAP32[at + 1] - HEAP32[at] + 1, 1);
      ctx.restore();
    }, dst_, runs_.data(), r, g, b, a, static_cast<int>(runs_.size() / 3));
    // clang-format on
    runs_.clear();
  }

  SDL_Surface* dst_;
  Uint32 colour_;
  SDL_Rect clip_{};
  std::vector<int> runs_;
};

void plot_line(Painter& p, int x1, int y1, int x2, int y2) {
  const int dx = std::abs(x2 - x1);
  const int dy = -std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1;
  const int sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    p.put(x1, y1);
    if (x1 == x2 && y1 == y2) return;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x1 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y1 += sy;
    }
  }
}

// Scan lines through the polygon's edges, filled between pairs of crossings.
void fill_polygon(Painter& p, const Sint16* vx, const Sint16* vy, int n) {
  if (n < 3) return;
  const int top = *std::min_element(vy, vy + n);
  const int bottom = *std::max_element(vy, vy + n);
  std::vector<int> cross;
  for (int y = top; y <= bottom; ++y) {
    cross.clear();
    for (int i = 0; i < n; ++i) {
      const int j = i == 0 ? n - 1 : i - 1;
      int y1 = vy[j], y2 = vy[i], x1 = vx[j], x2 = vx[i];
      if (y1 == y2) continue;
      if (y1 > y2) {
        std::swap(y1, y2);
        std::swap(x1, x2);
      }
      const bool inside = (y >= y1 && y < y2) || (y == bottom && y > y1 && y <= y2);
      if (!inside) continue;
      cross.push_back(((65536 * (y - y1)) / (y2 - y1)) * (x2 - x1) + 65536 * x1);
    }
    std::sort(cross.begin(), cross.end());
    for (size_t k = 0; k + 1 < cross.size(); k += 2) {
      const int xa = (cross[k] + 32768) >> 16;
      const int xb = (cross[k + 1] + 32767) >> 16;
      p.hline(xa, xb, y);
    }
  }
}

}  // namespace

extern "C" {

int pixelColor(SDL_Surface* dst, Sint16 x, Sint16 y, Uint32 colour) {
  Painter p(dst, colour);
  if (!p.ready()) return -1;
  p.put(x, y);
  return 0;
}

int hlineColor(SDL_Surface* dst, Sint16 x1, Sint16 x2, Sint16 y, Uint32 colour) {
  Painter p(dst, colour);
  if (!p.ready()) return -1;
  p.hline(x1, x2, y);
  return 0;
}

int lineColor(SDL_Surface* dst, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Uint32 colour) {
  Painter p(dst, colour);
  if (!p.ready()) return -1;
  plot_line(p, x1, y1, x2, y2);
  return 0;
}

int boxColor(SDL_Surface* dst, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Uint32 colour) {
  Painter p(dst, colour);
  if (!p.ready()) return -1;
  for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y) p.hline(x1, x2, y);
  return 0;
}

int circleColor(SDL_Surface* dst, Sint16 x, Sint16 y, Sint16 rad, Uint32 colour) {
  Painter p(dst, colour);
  if (!p.ready() || rad < 0) return -1;
  if (rad == 0) {
    p.put(x, y);
    return 0;
  }
  int cx = 0, cy = rad, d = 1 - rad;
  while (cx <= cy) {
    const int pts[8][2] = {{cx, cy}, {-cx, cy}, {cx, -cy}, {-cx, -cy}, {cy, cx}, {-cy, cx}, {cy, -cx}, {-cy, -cx}};
    for (const auto& pt : pts) p.put(x + pt[0], y + pt[1]);
    if (d < 0) {
      d += 2 * cx + 3;
    } else {
      d += 2 * (cx - cy) + 5;
      --cy;
    }
    ++cx;
  }
  return 0;
}

int filledCircleColor(SDL_Surface* dst, Sint16 x, Sint16 y, Sint16 rad, Uint32 colour) {
  Painter p(dst, colour);
  if (!p.ready() || rad < 0) return -1;
  for (int dy = -rad; dy <= rad; ++dy) {
    const int dx = static_cast<int>(std::sqrt(static_cast<double>(rad * rad - dy * dy)) + 0.5);
    p.hline(x - dx, x + dx, y + dy);
  }
  return 0;
}

int filledPolygonColor(SDL_Surface* dst, const Sint16* vx, const Sint16* vy, int n, Uint32 colour) {
  Painter p(dst, colour);
  if (!p.ready() || !vx || !vy) return -1;
  fill_polygon(p, vx, vy, n);
  return 0;
}

int filledPieColor(SDL_Surface* dst, Sint16 x, Sint16 y, Sint16 rad, Sint16 start, Sint16 end, Uint32 colour) {
  Painter p(dst, colour);
  if (!p.ready() || rad < 0) return -1;
  if (rad == 0) {
    p.put(x, y);
    return 0;
  }
  int from = ((start % 360) + 360) % 360;
  int to = ((end % 360) + 360) % 360;
  if (to <= from) to += 360;
  std::vector<Sint16> vx{x}, vy{y};
  for (int a = from;; a = std::min(a + 2, to)) {
    const double r = a * M_PI / 180.0;
    vx.push_back(static_cast<Sint16>(x + static_cast<int>(rad * std::cos(r))));
    vy.push_back(static_cast<Sint16>(y + static_cast<int>(rad * std::sin(r))));
    if (a == to) break;
  }
  fill_polygon(p, vx.data(), vy.data(), static_cast<int>(vx.size()));
  return 0;
}

}  // extern "C"
