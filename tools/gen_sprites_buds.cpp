// The buds: the plants that shoot, drop and puff, the two pollen buds, the
// snapper and the withered stalk where the spider lives. Each is drawn around
// its centre (the bud's position) at (ox, oy) of its canvas; the game draws the
// stalks, so each picture leaves its stalk socket where the game puts it.
#include "tools/art_sprites.h"

namespace {

using namespace pal;

// The shooter is a hot red, far from the puffer's lilac, so the two read apart.
constexpr Tones chili{rgb(0x801018), rgb(0xd0302a), rgb(0xff7a5a), rgb(0xffe0d0)};
constexpr Tones teal{rgb(0x1a5a6a), rgb(0x2a8ea0), rgb(0x60c8d0), rgb(0xd8fbff)};
constexpr Tones lilac{rgb(0x5a3a9a), rgb(0x8a64d0), rgb(0xc0a0f0), rgb(0xffffff)};
constexpr Tones gold{rgb(0xd07010), rgb(0xffa820), rgb(0xffd850), rgb(0xffffff)};
constexpr Tones pollen{rgb(0xd0a010), rgb(0xffe030), rgb(0xfff890), rgb(0xffffff)};
constexpr Tones trap{rgb(0x2a7a1a), rgb(0x4cb02a), rgb(0x9ae050), rgb(0xe8ffc0)};
constexpr Tones bark{rgb(0x3a2a22), rgb(0x5e463a), rgb(0x86705e), rgb(0xa89078)};

void sepals(Canvas& c, double x, double y, double spread) {
  c.blob(x - spread, y, 4, 2, leaf.base, ink);
  c.blob(x + spread, y, 4, 2, leaf.base, ink);
  c.blob(x, y + 1, 3, 2.5, leaf.dark, ink);
}

void angry_eyes(Canvas& c, int x, int y, int gap) {
  for (int side = 0; side < 2; ++side) {
    int ex = x + side * gap;
    c.blob(ex + 0.5, y + 0.5, 2.2, 2.6, white, ink);
    c.rect(ex + (side ? 0 : 1), y, 1, 2, ink);
  }
  c.line(x - 2, y - 4, x + 2, y - 2, ink);
  c.line(x + gap + 3, y - 4, x + gap - 1, y - 2, ink);
}

// 20: a pod creature that spits seeds up and to the left, fanged spout, a
// scowl and two leaf claws raised; stalk socket at (+14, bottom).
Canvas shooter() {
  Canvas c(40, 40);
  const int ox = 20, oy = 20;
  c.blob(ox + 8, oy + 15, 8, 3, leaf.base, ink);   // leaves at the socket
  c.blob(ox + 20 - 1, oy + 14, 6, 2.5, leaf.light, ink);
  // Leaf claws raised on either side.
  c.poly({{ox - 10.0, oy + 6.0}, {ox - 17.0, oy - 2.0}, {ox - 14.0, oy + 8.0}}, leaf.dark);
  c.poly({{ox + 16.0, oy + 2.0}, {ox + 19.0, oy - 8.0}, {ox + 19.0, oy + 4.0}}, leaf.dark);
  c.shaded(ox + 4, oy + 3, 13, 13, chili, ink);
  // The spout, leaning up and left, open at its top.
  c.poly({{ox - 9.0, oy - 4.0}, {ox + 1.0, oy - 7.0}, {ox + 1.0, oy - 15.0}, {ox - 8.0, oy - 16.0}}, chili.base);
  c.blob(ox - 4, oy - 16, 6, 3, chili.dark, ink);
  c.ellipse(ox - 4, oy - 16, 3.5, 1.5, rgb(0x2a0620));
  for (int i = 0; i < 3; ++i) c.set(ox - 7 + i * 3, oy - 15, white);  // fangs in the spout
  for (int i = 0; i < 4; ++i) c.rect(ox + 2 + i * 4, oy + 12 - (i % 2), 2, 1, chili.light);  // speckles
  angry_eyes(c, ox, oy + 1, 7);
  // A jagged snarl under the eyes.
  c.rect(ox - 1, oy + 7, 11, 3, rgb(0x2a0620));
  for (int i = 0; i < 4; ++i) c.set(ox + i * 3, oy + 7, white);
  c.outline(ink);
  return c;
}

// 21: the dropper's climbing vine, tiled downward.
Canvas vine_tile() {
  Canvas c(8, 16);
  c.rect(2, 0, 4, 16, leaf.base);
  c.rect(2, 0, 1, 16, leaf.light);
  c.rect(5, 0, 1, 16, leaf.dark);
  c.rect(1, 0, 1, 16, ink);
  c.rect(6, 0, 1, 16, ink);
  c.grid(0, 5, {"kk", "lk", "kk"}, "kl", {ink, leaf.light});
  c.grid(6, 12, {"kk", "kl", "kk"}, "kl", {ink, leaf.light});
  return c;
}

// 22: a drooping bell on the vine; drops fall from its mouth at (-20, +14).
Canvas dropper() {
  Canvas c(56, 40);
  const int ox = 28, oy = 20;
  c.curve(ox + 7, oy - 17, ox - 6, oy - 20, ox - 17, oy - 6, leaf.dark, 3);  // arching stem
  c.blob(ox + 12, oy - 6, 6, 3, leaf.base, ink);
  c.shaded(ox - 18, oy + 2, 8, 10, teal, ink);
  c.poly({{ox - 27.0, oy + 9.0}, {ox - 9.0, oy + 9.0}, {ox - 12.0, oy + 13.0}, {ox - 24.0, oy + 13.0}}, teal.dark);
  c.ellipse(ox - 18, oy + 12, 5, 1.6, rgb(0x0a2a34));  // the mouth
  c.blob(ox - 18, oy - 9, 4, 2, leaf.base, ink);        // the cap
  angry_eyes(c, ox - 22, oy + 1, 6);
  c.outline(ink);
  return c;
}

// 23: a puffball that blows sparkles straight up; stalk socket at (-2, bottom).
Canvas puffer() {
  Canvas c(40, 36);
  const int ox = 20, oy = 18;
  sepals(c, ox, oy + 13, 7);
  c.shaded(ox, oy + 1, 15, 12, lilac, ink);
  // The crown it puffs through.
  for (int i = -2; i <= 2; ++i) c.blob(ox + i * 5, oy - 11 + std::abs(i), 2.4, 3.2, lilac.light, ink);
  c.ellipse(ox, oy - 10, 6, 1.6, rgb(0x2a1450));
  // Puffed cheeks and a pout.
  c.blob(ox - 9, oy + 4, 3, 2, rgb(0xf0a0d0), lilac.base);
  c.blob(ox + 9, oy + 4, 3, 2, rgb(0xf0a0d0), lilac.base);
  c.blob(ox, oy + 5, 2, 2, rgb(0x3a1a5a), ink);
  c.curve(ox - 7, oy - 2, ox - 5, oy - 4, ox - 3, oy - 2, ink);
  c.curve(ox + 3, oy - 2, ox + 5, oy - 4, ox + 7, oy - 2, ink);
  c.outline(ink);
  return c;
}

// A content face: eyes shut in two little arcs and a smile, so pollen reads
// as a friend next to the scowling plants.
void happy_face(Canvas& c, int x, int y) {
  c.curve(x - 4, y, x - 3, y - 2, x - 1, y, ink);
  c.curve(x + 1, y, x + 3, y - 2, x + 4, y, ink);
  c.curve(x - 3, y + 3, x, y + 5, x + 3, y + 3, ink);
  c.set(x - 5, y + 2, blush);
  c.set(x + 5, y + 2, blush);
}

// 24: a small yellow pollen bud; stalk socket at (-2, bottom).
Canvas pollen_small() {
  Canvas c(24, 24);
  const int ox = 12, oy = 12;
  sepals(c, ox - 1, oy + 7, 5);
  c.shaded(ox, oy - 1, 8, 8, pollen, ink);
  const int dots[][2] = {{-5, -4}, {3, -6}, {5, -4}};
  for (auto& d : dots) c.set(ox + d[0], oy + d[1], pollen.dark);
  happy_face(c, ox, oy - 2);
  c.outline(ink);
  return c;
}

// 25: a golden flower bursting with pollen; stalk socket at (-6, bottom).
Canvas pollen_big() {
  Canvas c(36, 36);
  const double ox = 18, oy = 18;
  c.blob(ox - 11, oy + 12, 5, 2.4, leaf.base, ink);
  c.blob(ox + 1, oy + 13, 5, 2.4, leaf.light, ink);
  for (int i = 0; i < 8; ++i) {
    double a = i * 3.14159 / 4 + 0.2;
    c.shaded(ox + std::cos(a) * 10, oy - 1 + std::sin(a) * 10, 6, 6, gold, ink, false);
  }
  c.shaded(ox, oy - 1, 8, 8, pollen, ink);
  happy_face(c, static_cast<int>(ox), static_cast<int>(oy) - 2);
  c.outline(ink);
  return c;
}

// 26: the snapper's head; frame 0 shut and hungry, frame 1 gaping and limp.
// Its thick stalk rises from the picture's centre.
Canvas snapper(bool limp) {
  Canvas c(64, 48);
  const double ox = 32, oy = 24;
  const Rgba mouth = rgb(0xd02030), teeth = rgb(0xfff8e0);
  if (!limp) {
    // Two jaws clamped shut with teeth crossing.
    c.shaded(ox - 6, oy - 8, 22, 11, trap, ink);
    c.shaded(ox - 6, oy + 7, 20, 9, trap, ink);
    c.rect(static_cast<int>(ox) - 26, static_cast<int>(oy) - 1, 40, 3, mouth);
    for (int i = 0; i < 7; ++i) {
      int tx = static_cast<int>(ox) - 24 + i * 6;
      c.poly({{tx + 0.0, oy - 2.0}, {tx + 4.0, oy - 2.0}, {tx + 2.0, oy + 3.0}}, teeth);
      c.poly({{tx + 3.0, oy + 3.0}, {tx + 7.0, oy + 3.0}, {tx + 5.0, oy - 1.0}}, teeth);
    }
    angry_eyes(c, static_cast<int>(ox) - 12, static_cast<int>(oy) - 11, 9);
    c.blob(ox - 26, oy + 6, 1.5, 2.5, rgb(0xc0f0ff), ink);  // drool
  } else {
    // Jaws hanging open, tongue out, eyes dazed.
    c.shaded(ox - 6, oy - 14, 22, 8, trap, ink);
    c.shaded(ox - 4, oy + 12, 20, 7, trap, ink);
    c.blob(ox - 6, oy, 16, 8, mouth, ink);
    c.blob(ox - 12, oy + 3, 7, 3, rgb(0xff7080), ink);
    for (int i = 0; i < 5; ++i) {
      int tx = static_cast<int>(ox) - 20 + i * 7;
      c.poly({{tx + 0.0, oy - 7.0}, {tx + 4.0, oy - 7.0}, {tx + 2.0, oy - 3.0}}, teeth);
      c.poly({{tx + 1.0, oy + 7.0}, {tx + 5.0, oy + 7.0}, {tx + 3.0, oy + 4.0}}, teeth);
    }
    for (int e = 0; e < 2; ++e) {
      int ex = static_cast<int>(ox) - 12 + e * 10, ey = static_cast<int>(oy) - 17;
      c.blob(ex + 0.5, ey + 0.5, 2.4, 2.4, white, ink);
      c.line(ex - 1, ey, ex + 2, ey, ink);
    }
  }
  // Spiky lashes round the rim.
  Canvas lashes(64, 48);
  for (int i = 0; i < 6; ++i) {
    double x = ox - 22 + i * 7;
    lashes.line(x, oy - (limp ? 22 : 18), x - 2, oy - (limp ? 26 : 23), leaf.light, 1);
  }
  c.draw(lashes, 0, 0);
  c.outline(ink);
  return c;
}

// 27: the withered stalk the spider lives on: trunk to the right, twigs to
// the left (its mirrored copy stands to the left, the web strung between).
Canvas spider_home() {
  Canvas c(40, 256);
  Canvas t(40, 256);
  for (int y = 0; y < 256; ++y) {
    double wob = 1.6 * std::sin(y / 17.0) + 0.8 * std::sin(y / 5.3);
    double half = 3.5 + y / 80.0;
    double cx = 30 + wob;
    for (int x = static_cast<int>(cx - half); x <= static_cast<int>(cx + half); ++x) {
      double n = (x - cx) / half;
      Rgba col = n < -0.4 ? bark.light : (n > 0.45 ? bark.dark : bark.base);
      if ((y / 3 + x) % 11 == 0) col = bark.dark;
      t.set(x, y, col);
    }
  }
  // Dead twigs reaching left.
  const double twigs[][4] = {{28, 30, 8, 18}, {28, 70, 6, 56}, {28, 112, 10, 104}, {29, 150, 5, 140}, {30, 196, 12, 186}};
  for (auto& g : twigs) {
    t.line(g[0], g[1], g[2], g[3], bark.base, 2);
    t.line(g[2], g[3], g[2] - 3, g[3] - 5, bark.base, 1);
  }
  // A broken top and a shelf fungus.
  t.poly({{25.0, 4.0}, {29.0, 0.0}, {31.0, 5.0}, {35.0, 1.0}, {35.0, 8.0}, {25.0, 8.0}}, bark.base);
  t.blob(24, 124, 5, 2.2, rgb(0xd8a060), bark.dark);
  t.outline(ink);
  c.draw(t, 0, 0);
  return c;
}

}  // namespace

void draw_bud_art(SpriteSet& s) {
  auto bud = [&](int n, std::vector<Canvas> frames, int inset) {
    s[n].frames = std::move(frames);
    const int half = s[n].frames[0].w / 2;
    s[n].hot_left = half - inset;
    s[n].hot_right = half - inset;
  };
  bud(20, {shooter()}, 2);
  s[BUD_DROPPER_STEM].frames = {vine_tile()};
  bud(22, {dropper()}, 2);
  bud(23, {puffer()}, 2);
  bud(24, {pollen_small()}, 2);
  bud(25, {pollen_big()}, 2);
  bud(26, {snapper(false), snapper(true)}, 6);
  bud(27, {spider_home()}, 2);
}
