// The flowerbed: the sky tile, the stem tiles and the flower heads. Strips are
// COLUMN_WIDTH wide; every stem stands in the middle of its strip, so a head's
// own bit of stem joins the tiles below it.
#include "tools/art_sprites.h"

namespace {

using namespace pal;

constexpr int STEM_X = COLUMN_WIDTH / 2 - 3;  // the stem's six columns
constexpr int HEAD_H = 56;

// Sky colour at row y: deeper blue at the top, flat from SKY_FLAT_FROM down,
// banded with an ordered dither as a handheld would show it.
Rgba sky_at(int x, int y) {
  if (y >= SKY_FLAT_FROM) return sky;
  static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  const Rgba top = rgb(0x5aa8e6);
  const int bands = 6;
  double t = static_cast<double>(y) / SKY_FLAT_FROM * bands;
  int band = static_cast<int>(t);
  double frac = t - band;
  if (frac * 16 > bayer[y & 3][x & 3] + 0.5) ++band;
  return mix(top, sky, std::min(1.0, static_cast<double>(band) / bands));
}

Canvas backdrop() {
  Canvas c(COLUMN_WIDTH, 240);
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < COLUMN_WIDTH; ++x) c.set(x, y, sky_at(x, y));
  // A bank of cloud along the top that wraps round the tile's sides, so the
  // strips join into one long bank, and a thin wisp lower down.
  const double puffs[][3] = {{4, 20, 8}, {15, 15, 9}, {27, 19, 7}, {38, 14, 10}, {50, 18, 8}, {60, 16, 7}};
  const Rgba cloud = rgb(0xf4fbff), cloud_shade = rgb(0xcfe6f7);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < COLUMN_WIDTH; ++x) {
      bool in = false, lit = false;
      for (auto& p : puffs)
        for (int wrap = -1; wrap <= 1; ++wrap) {
          double dx = (x + 0.5 - p[0] - wrap * COLUMN_WIDTH) / p[2], dy = (y + 0.5 - p[1]) / (p[2] * 0.75);
          if (dx * dx + dy * dy <= 1 && y < 25) in = true;
          if (dx * dx + (dy + 0.35) * (dy + 0.35) <= 0.7) lit = true;
        }
      if (in) c.set(x, y, lit ? cloud : cloud_shade);
    }
  for (int x = 0; x < COLUMN_WIDTH; ++x) {
    if ((x / 9) % 3 == 2) continue;
    c.set(x, 52 + ((x / 16) % 2), rgb(0xc8e8fa));
  }
  return c;
}

// The stem's six columns from y0 to y1 on canvas c.
void stem_column(Canvas& c, int y0, int y1, bool dark) {
  const Tones& g = leaf;
  for (int y = y0; y < y1; ++y) {
    c.set(STEM_X - 1, y, ink);
    c.set(STEM_X, y, dark ? g.base : g.light);
    c.set(STEM_X + 1, y, dark ? g.base : g.light);
    c.set(STEM_X + 2, y, g.base);
    c.set(STEM_X + 3, y, g.base);
    c.set(STEM_X + 4, y, g.dark);
    c.set(STEM_X + 5, y, g.dark);
    c.set(STEM_X + 6, y, ink);
  }
}

Canvas stem_tile(bool leafy, int frame) {
  Canvas c(COLUMN_WIDTH, STEM_HEIGHT);
  for (int y = 0; y < STEM_HEIGHT; ++y)
    for (int x = 0; x < COLUMN_WIDTH; ++x) c.set(x, y, sky);
  stem_column(c, 0, STEM_HEIGHT, frame == 1);
  if (!leafy) {
    c.set(STEM_X + 2, 5, leaf.light);  // a little sheen
    return c;
  }
  // A tendril winding round the stem (one turn per tile).
  Canvas t(COLUMN_WIDTH, STEM_HEIGHT);
  for (int y = 0; y < STEM_HEIGHT; ++y) {
    double s = std::sin((y + frame * 8) * 3.14159 * 2 / STEM_HEIGHT);
    int x = STEM_X + 2 + static_cast<int>(std::lround(s * 6));
    if (s < 0.2 || std::abs(x - STEM_X - 2) > 4) t.rect(x, y, 2, 1, frame ? rgb(0x9ae050) : rgb(0xc6f08a));
  }
  for (int y = 0; y < STEM_HEIGHT; ++y)
    for (int x = 0; x < COLUMN_WIDTH; ++x)
      if (t.solid(x, y)) c.set(x, y, t.get(x, y));
  return c;
}

// A shaded ellipse turned by angle a (radians).
void petal(Canvas& c, double cx, double cy, double a, double rx, double ry, const Tones& t) {
  double ca = std::cos(a), sa = std::sin(a);
  double r = std::max(rx, ry) + 1;
  for (int y = static_cast<int>(cy - r); y <= static_cast<int>(cy + r); ++y)
    for (int x = static_cast<int>(cx - r); x <= static_cast<int>(cx + r); ++x) {
      double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      double u = (dx * ca + dy * sa) / rx, v = (-dx * sa + dy * ca) / ry;
      double d = u * u + v * v;
      if (d > 1) continue;
      double l = -0.55 * dx / r - 0.8 * dy / r;
      Rgba col = t.base;
      if (l > 0.3 && d < 0.6) col = t.light;
      if (l < -0.3 || d > 0.8) col = t.dark;
      c.set(x, y, col);
    }
}

// The bottom of a head: its bit of stem and two leaves.
void head_stem(Canvas& c, int from, bool dark) {
  stem_column(c, from, HEAD_H, dark);
  Canvas l(COLUMN_WIDTH, HEAD_H);
  petal(l, STEM_X - 6, HEAD_H - 6, 0.5, 7, 2.5, leaf);
  petal(l, STEM_X + 12, HEAD_H - 9, -0.5, 7, 2.5, leaf);
  l.outline(ink);
  c.draw(l, 0, 0);
}

Canvas head_canvas() { return Canvas(COLUMN_WIDTH, HEAD_H); }

Canvas daisy(int frame) {
  Canvas c = head_canvas();
  head_stem(c, 36, frame == 1);
  Canvas p = head_canvas();
  const Tones white_petal{rgb(0xc8c8dc), rgb(0xf4f4ff), rgb(0xffffff), rgb(0xffffff)};
  const Tones pink_petal{rgb(0xd070a0), rgb(0xffb0d0), rgb(0xffe0ee), rgb(0xffffff)};
  for (int i = 0; i < 12; ++i) {
    double a = i * 3.14159 / 6 + frame * 0.26;
    petal(p, 32 + std::cos(a) * 11, 22 + std::sin(a) * 9, a, 8, 3.2, frame ? pink_petal : white_petal);
  }
  p.outline(ink);
  c.draw(p, 0, 0);
  c.shaded(32, 22, 6, 5, yellow, ink);
  return c;
}

Canvas tulip(int frame) {
  Canvas c = head_canvas();
  head_stem(c, 34, frame == 1);
  // Ivory and blush, well away from the shooter's hot red.
  const Tones ivory{rgb(0xb8b090), rgb(0xf4eed8), rgb(0xffffff), rgb(0xffffff)};
  const Tones blush_pink{rgb(0xc07090), rgb(0xf4b0c8), rgb(0xffdce8), rgb(0xffffff)};
  const Tones& t = frame ? blush_pink : ivory;
  Canvas p = head_canvas();
  p.shaded(32, 24, 12, 12, t, ink, false);
  petal(p, 24, 17, -0.35, 5, 11, t);
  petal(p, 40, 17, 0.35, 5, 11, t);
  petal(p, 32, 16, 0, 6, 12, t);
  p.rect(31, 8, 1, 18, t.dark);
  p.outline(ink);
  c.draw(p, 0, 0);
  return c;
}

Canvas sunflower(int frame) {
  Canvas c = head_canvas();
  head_stem(c, 40, frame == 1);
  const Tones sun{rgb(0xd88a10), rgb(0xffc820), rgb(0xffee70), rgb(0xffffff)};
  const Tones amber{rgb(0xc05a10), rgb(0xf89020), rgb(0xffc060), rgb(0xffffff)};
  Canvas p = head_canvas();
  for (int i = 0; i < 16; ++i) {
    double a = i * 3.14159 / 8 + (i % 2) * 0.1;
    petal(p, 32 + std::cos(a) * 15, 22 + std::sin(a) * 14, a, 7, 2.8, frame ? amber : sun);
  }
  p.outline(ink);
  c.draw(p, 0, 0);
  const Tones seeds{rgb(0x3a200e), rgb(0x5e3616), rgb(0x8a5628), rgb(0xb07a40)};
  c.shaded(32, 22, 10, 9, seeds, ink, false);
  for (int y = 14; y < 31; y += 3)
    for (int x = 23 + (y / 3) % 2; x < 42; x += 3)
      if (c.get(x, y) == seeds.base || c.get(x, y) == seeds.light) c.set(x, y, seeds.shine);
  return c;
}

Canvas bell(int frame) {
  Canvas c = head_canvas();
  head_stem(c, 38, frame == 1);
  const Tones blue{rgb(0x2a3a9a), rgb(0x4a6ae0), rgb(0x90b0ff), rgb(0xe0ecff)};
  const Tones violet{rgb(0x5a2a9a), rgb(0x8a50e0), rgb(0xc0a0ff), rgb(0xf0e0ff)};
  const Tones& t = frame ? violet : blue;
  Canvas p = head_canvas();
  // A cornflower: a fringe of notched rays round a dark heart.
  for (int i = 0; i < 10; ++i) {
    double a = i * 3.14159 / 5 + 0.3;
    double x = 32 + std::cos(a) * 12, y = 22 + std::sin(a) * 10;
    petal(p, x, y, a, 7, 4, t);
    p.set(static_cast<int>(x + std::cos(a) * 6), static_cast<int>(y + std::sin(a) * 6), CLEAR);
  }
  p.outline(ink);
  c.draw(p, 0, 0);
  c.shaded(32, 22, 5, 4.5, Tones{rgb(0x1a1050), rgb(0x302080), rgb(0x5a48b0), rgb(0xa090ff)}, ink, false);
  return c;
}

Canvas cosmos(int frame) {
  Canvas c = head_canvas();
  head_stem(c, 36, frame == 1);
  const Tones pink{rgb(0xc03a7a), rgb(0xf070b0), rgb(0xffb0d8), rgb(0xffffff)};
  const Tones magenta{rgb(0x8a1a6a), rgb(0xc8309a), rgb(0xf070c8), rgb(0xffd0f0)};
  Canvas p = head_canvas();
  for (int i = 0; i < 8; ++i) {
    double a = i * 3.14159 / 4 + 0.4;
    petal(p, 32 + std::cos(a) * 11, 22 + std::sin(a) * 10, a, 9, 5, frame ? magenta : pink);
  }
  p.outline(ink);
  c.draw(p, 0, 0);
  c.shaded(32, 22, 5, 4.5, Tones{rgb(0xd08a10), rgb(0xffc020), rgb(0xffe870), rgb(0xffffff)}, ink, false);
  return c;
}

}  // namespace

void draw_scenery_art(SpriteSet& s) {
  s[ART_BACKDROP].frames = {backdrop()};
  s[ART_STEM_PLAIN].frames = {stem_tile(false, 0), stem_tile(false, 1)};
  s[ART_STEM_LEAFY].frames = {stem_tile(true, 0), stem_tile(true, 1)};
  s[ART_HEAD_DAISY].frames = {daisy(0), daisy(1)};
  s[ART_HEAD_TULIP].frames = {tulip(0), tulip(1)};
  s[ART_HEAD_SUNFLOWER].frames = {sunflower(0), sunflower(1)};
  s[ART_HEAD_BELL].frames = {bell(0), bell(1)};
  s[ART_HEAD_COSMOS].frames = {cosmos(0), cosmos(1)};
}
