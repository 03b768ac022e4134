// A tiny pixel canvas for drawing the game's sprites in code: crisp shapes
// (no anti-aliasing, alpha either 0 or 255 unless asked), outlines and simple
// three-tone shading. Header-only; the sprite generators share it.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Rgba&) const = default;
};

// 0xRRGGBB, opaque.
constexpr Rgba rgb(uint32_t v) {
  return Rgba{static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v), 255};
}
constexpr Rgba with_alpha(Rgba c, uint8_t a) { return Rgba{c.r, c.g, c.b, a}; }
constexpr Rgba CLEAR{0, 0, 0, 0};

inline Rgba mix(Rgba a, Rgba b, double t) {
  auto m = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(std::lround(x + (y - x) * t)); };
  return Rgba{m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// Three tones of one material: shadow, body, light, and a small shine.
struct Tones {
  Rgba dark, base, light, shine;
};

struct Canvas {
  int w = 0, h = 0;
  std::vector<Rgba> px;

  Canvas() = default;
  Canvas(int width, int height, Rgba fill = CLEAR) : w(width), h(height), px(static_cast<size_t>(width * height), fill) {}

  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
  Rgba get(int x, int y) const { return inside(x, y) ? px[static_cast<size_t>(y * w + x)] : CLEAR; }
  bool solid(int x, int y) const { return get(x, y).a != 0; }
  void set(int x, int y, Rgba c) {
    if (!inside(x, y)) return;
    Rgba& d = px[static_cast<size_t>(y * w + x)];
    if (c.a == 255 || d.a == 0) {
      d = c;
    } else if (c.a != 0) {
      Rgba m = mix(d, c, c.a / 255.0);
      d = Rgba{m.r, m.g, m.b, std::max(d.a, c.a)};
    }
  }
  // Only over pixels that are already drawn (paint inside a silhouette).
  void paint(int x, int y, Rgba c) {
    if (solid(x, y)) set(x, y, c);
  }

  void rect(int x, int y, int rw, int rh, Rgba c) {
    for (int j = y; j < y + rh; ++j)
      for (int i = x; i < x + rw; ++i) set(i, j, c);
  }

  // Pixel centres inside the ellipse with centre (cx, cy) and radii rx, ry.
  template <class F>
  void each_in_ellipse(double cx, double cy, double rx, double ry, F f) {
    int x0 = static_cast<int>(std::floor(cx - rx)), x1 = static_cast<int>(std::ceil(cx + rx));
    int y0 = static_cast<int>(std::floor(cy - ry)), y1 = static_cast<int>(std::ceil(cy + ry));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        double nx = (x + 0.5 - cx) / rx, ny = (y + 0.5 - cy) / ry;
        if (nx * nx + ny * ny <= 1.0) f(x, y, nx, ny);
      }
  }
  void ellipse(double cx, double cy, double rx, double ry, Rgba c) {
    each_in_ellipse(cx, cy, rx, ry, [&](int x, int y, double, double) { set(x, y, c); });
  }
  // An ellipse with a one-pixel dark rim.
  void blob(double cx, double cy, double rx, double ry, Rgba fill, Rgba rim) {
    ellipse(cx, cy, rx + 1, ry + 1, rim);
    ellipse(cx, cy, rx, ry, fill);
  }
  // Lit from the upper left: shadow band low right, light band high left, a shine spot.
  void shaded(double cx, double cy, double rx, double ry, const Tones& t, Rgba rim, bool shine = true) {
    ellipse(cx, cy, rx + 1, ry + 1, rim);
    each_in_ellipse(cx, cy, rx, ry, [&](int x, int y, double nx, double ny) {
      double l = -0.55 * nx - 0.8 * ny;  // toward the light
      double edge = nx * nx + ny * ny;
      Rgba c = t.base;
      if (l > 0.45 && edge < 0.75) c = t.light;
      if (l < -0.35 || edge > 0.82) c = t.dark;
      if (shine && edge < 0.5 && std::fabs(nx + 0.4) < 0.16 && std::fabs(ny + 0.5) < 0.14) c = t.shine;
      set(x, y, c);
    });
  }

  // Scanline polygon fill (pixel centres).
  void poly(const std::vector<std::pair<double, double>>& pts, Rgba c) {
    if (pts.size() < 3) return;
    double miny = 1e9, maxy = -1e9;
    for (auto& p : pts) miny = std::min(miny, p.second), maxy = std::max(maxy, p.second);
    for (int y = static_cast<int>(std::floor(miny)); y <= static_cast<int>(std::ceil(maxy)); ++y) {
      double sy = y + 0.5;
      std::vector<double> xs;
      for (size_t i = 0; i < pts.size(); ++i) {
        auto a = pts[i], b = pts[(i + 1) % pts.size()];
        if ((a.second <= sy && b.second > sy) || (b.second <= sy && a.second > sy))
          xs.push_back(a.first + (sy - a.second) * (b.first - a.first) / (b.second - a.second));
      }
      std::sort(xs.begin(), xs.end());
      for (size_t i = 0; i + 1 < xs.size(); i += 2)
        for (int x = static_cast<int>(std::ceil(xs[i] - 0.5)); x <= static_cast<int>(std::floor(xs[i + 1] - 0.5)); ++x)
          set(x, y, c);
    }
  }

  // A line of square pens of side `thick`.
  void line(double x0, double y0, double x1, double y1, Rgba c, int thick = 1) {
    int n = static_cast<int>(std::ceil(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0)))) + 1;
    for (int i = 0; i <= n; ++i) {
      double t = static_cast<double>(i) / n;
      int x = static_cast<int>(std::floor(x0 + (x1 - x0) * t + 0.5)), y = static_cast<int>(std::floor(y0 + (y1 - y0) * t + 0.5));
      int o = (thick - 1) / 2;
      rect(x - o, y - o, thick, thick, c);
    }
  }
  // A quadratic curve from p0 through control p1 to p2.
  void curve(double x0, double y0, double x1, double y1, double x2, double y2, Rgba c, int thick = 1) {
    const int n = 24;
    double px0 = x0, py0 = y0;
    for (int i = 1; i <= n; ++i) {
      double t = static_cast<double>(i) / n, u = 1 - t;
      double x = u * u * x0 + 2 * u * t * x1 + t * t * x2, y = u * u * y0 + 2 * u * t * y1 + t * t * y2;
      line(px0, py0, x, y, c, thick);
      px0 = x, py0 = y;
    }
  }

  // Every clear pixel that touches a drawn one (4-neighbourhood) becomes c.
  void outline(Rgba c) {
    Canvas old = *this;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (!old.solid(x, y) && (old.solid(x - 1, y) || old.solid(x + 1, y) || old.solid(x, y - 1) || old.solid(x, y + 1)))
          set(x, y, c);
  }
  // Draws another canvas over this one at (x, y).
  void draw(const Canvas& o, int x, int y, bool mirror = false) {
    for (int j = 0; j < o.h; ++j)
      for (int i = 0; i < o.w; ++i) {
        Rgba c = o.get(mirror ? o.w - 1 - i : i, j);
        if (c.a) set(x + i, y + j, c);
      }
  }
  Canvas crop(int x, int y, int cw, int ch) const {
    Canvas out(cw, ch);
    for (int j = 0; j < ch; ++j)
      for (int i = 0; i < cw; ++i) out.px[static_cast<size_t>(j * cw + i)] = get(x + i, y + j);
    return out;
  }
  Canvas mirrored() const {
    Canvas out(w, h);
    out.draw(*this, 0, 0, true);
    return out;
  }

  // Pixel-art text grid: each character looks up a palette entry; '.' and ' ' are clear.
  void grid(int x, int y, const std::vector<std::string>& rows, const std::string& keys, const std::vector<Rgba>& pal) {
    for (size_t j = 0; j < rows.size(); ++j)
      for (size_t i = 0; i < rows[j].size(); ++i) {
        size_t k = keys.find(rows[j][i]);
        if (k != std::string::npos && k < pal.size()) set(x + static_cast<int>(i), y + static_cast<int>(j), pal[k]);
      }
  }
};
