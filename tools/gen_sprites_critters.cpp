// The spider, the beetle that sweeps a fallen bee away, the beehive at the
// garden's end and the little "press a button" mark.
#include "tools/art_sprites.h"

namespace {

using namespace pal;

constexpr Tones spider_skin{rgb(0x241634), rgb(0x3e2a5a), rgb(0x6a4c90), rgb(0xb098d8)};
constexpr Tones ladybird{rgb(0xa01818), rgb(0xe03028), rgb(0xff7058), rgb(0xffe0d0)};
constexpr Tones straw{rgb(0xa8641a), rgb(0xdc9a30), rgb(0xf6c864), rgb(0xfff0c0)};

// 28: body 28 x 24 around its centre.
Canvas spider_body() {
  Canvas c(28, 24);
  c.shaded(14, 10, 11, 9, spider_skin, ink);   // abdomen
  c.shaded(14, 17, 8, 5.5, spider_skin, ink, false);  // head
  // A red hourglass on the back.
  c.grid(12, 4, {"rrrr", ".rr.", "rrrr"}, "r", {rgb(0xe02838)});
  // Eyes: two big, two small; fangs below.
  c.blob(11, 16, 2.4, 2.8, white, ink);
  c.blob(17, 16, 2.4, 2.8, white, ink);
  c.rect(11, 16, 1, 2, rgb(0xe02020));
  c.rect(17, 16, 1, 2, rgb(0xe02020));
  c.line(8, 13, 12, 14, ink);
  c.line(20, 13, 16, 14, ink);
  c.set(12, 22, white);
  c.set(16, 22, white);
  c.outline(ink);
  return c;
}

// 29, 30: the left legs in two walking steps; their roots sit at the right edge.
Canvas spider_legs(int step) {
  Canvas c(20, 24);
  const Rgba leg = spider_skin.base, knee = spider_skin.light;
  for (int i = 0; i < 4; ++i) {
    int lift = ((i + step) % 2) ? -3 : 2;
    double rx = 19, ry = 6 + i * 4;
    double kx = 9 - (i == 0 || i == 3 ? 1 : 0), ky = 2 + i * 3 + lift;
    double fx = 2 + (i % 2) * 2, fy = 12 + i * 3 + lift;
    c.line(rx, ry, kx, ky, leg, 2);
    c.line(kx, ky, fx, fy, leg, 2);
    c.set(static_cast<int>(kx), static_cast<int>(ky), knee);
  }
  c.outline(ink);
  return c;
}

// 19: a friendly ladybird, head to the left where it pushes, shell to the right.
Canvas sweeper() {
  Canvas c(56, 40);
  const int ox = 28, oy = 20;
  c.shaded(ox + 6, oy + 2, 20, 15, ladybird, ink);
  c.line(ox + 2, oy - 12, ox + 6, oy + 16, ink, 1);  // wing-case seam
  const int spots[][2] = {{-6, -4}, {12, -6}, {16, 6}, {-2, 8}, {6, 0}};
  for (auto& s : spots) c.blob(ox + 6 + s[0], oy + 2 + s[1], 2.6, 2.4, ink, ink);
  c.shaded(ox - 16, oy + 6, 9, 8, spider_skin, ink);  // head
  c.blob(ox - 19, oy + 4, 2.6, 3, white, ink);
  c.rect(ox - 21, oy + 4, 1, 2, ink);
  c.curve(ox - 22, oy + 9, ox - 19, oy + 12, ox - 15, oy + 9, white);
  c.curve(ox - 14, oy - 2, ox - 18, oy - 12, ox - 24, oy - 13, ink);  // feeler
  c.blob(ox - 24, oy - 13, 1.4, 1.4, ink, ink);
  c.outline(ink);
  return c;
}

// 31: its legs, placed four pixels left of the sweeper's centre, on the ground.
Canvas sweeper_legs() {
  Canvas c(34, 12);
  for (int i = 0; i < 3; ++i) {
    int x = 4 + i * 10;
    c.line(x, 0, x - 3, 8, ink, 2);
    c.rect(x - 6, 9, 5, 2, ink);
  }
  return c;
}

// 34: a straw skep standing on the ground. The hive is drawn over the bee,
// so its door is on the left flank, level with the head of a bee that lands
// beside it: the head stays in view and just reaches the doorway.
constexpr int HIVE_DOOR_X = 14, HIVE_DOOR_Y = 48;

Canvas beehive() {
  Canvas c(96, 110);
  const int cx = 50;
  // Coils of straw, widest at the bottom, rounded at the top.
  Canvas h(96, 110);
  for (int i = 0; i < 9; ++i) {
    double y = 96 - i * 10.5;
    double rx = 42 - (i > 4 ? (i - 4) * (i - 4) * 2.6 : 0) - i * 0.8;
    h.shaded(cx, y, rx, 7, straw, ink, false);
  }
  h.shaded(cx, 8, 10, 6, straw, ink, false);
  for (int i = 0; i < 60; ++i) {  // straw texture
    int x = 8 + (i * 37) % 80, y = 10 + (i * 53) % 92;
    if (h.get(x, y) == straw.base) h.set(x, y, straw.dark);
  }
  // The doorway: a dark arch in the flank with a straw lip over it.
  const Rgba hollow = rgb(0x2a160c);
  h.blob(HIVE_DOOR_X + 2, HIVE_DOOR_Y, 6, 8, hollow, ink);
  h.rect(HIVE_DOOR_X - 4, HIVE_DOOR_Y, 13, 9, hollow);
  h.rect(HIVE_DOOR_X - 5, HIVE_DOOR_Y + 9, 15, 1, ink);
  h.curve(HIVE_DOOR_X - 5, HIVE_DOOR_Y - 2, HIVE_DOOR_X + 2, HIVE_DOOR_Y - 12, HIVE_DOOR_X + 9, HIVE_DOOR_Y - 3, straw.light, 2);
  // A painted sign, a drip of honey and a tiny flower by the foot.
  h.blob(cx + 8, 74, 9, 6, rgb(0x8a5a2a), ink);
  h.grid(cx + 2, 71, {"hh.hh", "hhhhh", ".hhh.", "..h.."}, "h", {rgb(0xff3a5a)});
  h.blob(30, 66, 2.5, 4, rgb(0xffb000), ink);
  h.blob(80, 92, 3, 3, rgb(0xff6aa0), ink);
  h.set(80, 92, rgb(0xfff06a));
  h.outline(ink);
  c.draw(h, 0, 0);
  return c;
}

}  // namespace

Canvas corner_mark_art() {
  // A little green button with a play arrow: "press to go on".
  Canvas c(25, 16);
  c.rect(1, 0, 23, 15, ink);
  c.rect(0, 1, 25, 13, ink);
  c.rect(1, 1, 23, 13, rgb(0x2a8a3a));
  c.rect(2, 2, 21, 10, rgb(0x4cb84a));
  c.rect(2, 2, 21, 1, rgb(0x9ae070));
  c.poly({{10.0, 3.0}, {10.0, 12.0}, {17.0, 7.5}}, ink);
  c.poly({{10.5, 4.0}, {10.5, 11.0}, {15.5, 7.5}}, white);
  c.blob(5.5, 7.5, 1.8, 1.8, rgb(0xfff06a), ink);
  return c;
}

void draw_critter_art(SpriteSet& s) {
  s[SPRITE_SWEEPER].frames = {sweeper()};
  s[SPRITE_SPIDER_BODY].frames = {spider_body()};
  s[SPRITE_SPIDER_LEGS].frames = {spider_legs(0)};
  s[SPRITE_SPIDER_LEGS_2].frames = {spider_legs(1)};
  s[SPRITE_SWEEPER_TAIL].frames = {sweeper_legs()};
  s[SPRITE_GOAL].frames = {beehive()};
  s[SPRITE_GOAL].booty = true;
  // The bee comes to rest left of the hive with its head (44 right of and 18
  // above its centre) in front of the doorway and its legs above the ground.
  s[SPRITE_GOAL].hot_left = HIVE_DOOR_X - 14 - 44;
  s[SPRITE_GOAL].hot_top = HIVE_DOOR_Y + 2 + 18;
}
