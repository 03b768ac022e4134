// Developer pictures of the sprites put together the way the game places
// them, written only when BUZZ_PREVIEW is set: preview_bee.png (the bee in
// each pose and mood) and preview_garden.png (strips, buds, spider, sweeper).
#include <cstdlib>

#include "tools/art_garden.h"
#include "tools/art_sprites.h"

namespace {

// Composes sprites from the set onto one 320 x 240 canvas; s is held by reference, so the
// SpriteSet must outlive the Scene.
struct Scene {
  const SpriteSet& s;
  Canvas c{320, 240};

  // Frame k of sprite n; k defaults to 0, so one-frame sprites need no index.
  const Canvas& f(int n, int k = 0) const { return s[n].frames[k]; }
  void place(int n, int x, int y, int k = 0) { c.draw(f(n, k), x, y); }
  void centred(int n, int cx, int cy, int k = 0) { c.draw(f(n, k), cx - f(n, k).w / 2, cy - f(n, k).h / 2); }
  void mirrored(int n, int x, int y) { c.draw(f(n).mirrored(), x + 1, y); }

  // Sets every pixel of the disc of radius r whose angle from the centre lies between a0 and a1
  // degrees; atan2 results are shifted into 0..360, and since y grows downward, 90 points straight
  // down and 180 left, so 130..211 is a wedge opening to the left.
  void pie(int cx, int cy, int r, double a0, double a1, Rgba col) {
    for (int y = cy - r; y <= cy + r; ++y)
      for (int x = cx - r; x <= cx + r; ++x) {
        double dx = x - cx, dy = y - cy;
        if (dx * dx + dy * dy > r * r) continue;
        double a = std::atan2(dy, dx) * 180 / 3.14159265;
        if (a < 0) a += 360;
        if (a >= a0 && a <= a1) c.set(x, y, col);
      }
  }

  // state: 0 rest, 6 ahead, 7 up, 8 down, 9 sipping; mood sprite or 0.
  void bee(int bx, int by, int state, int mood, int mood_frame, int reach) {
    // Sprite 3 is centred on (bx, by), and every other part is placed at a fixed offset from that
    // point.
    centred(3, bx, by);
    place(5, bx - 28, by - f(5).h / 2 + 29);
    // Only when sipping with a nonzero reach: a three-pixel line runs from 18 below the centre
    // down to by + reach, with sprite 32 placed at its end.
    if (state == 9 && reach) {
      c.line(bx + 51, by + 18, bx + 51, by + reach - 1, pal::ink);
      c.line(bx + 52, by + 18, bx + 52, by + reach, rgb(0x13c113));
      c.line(bx + 53, by + 18, bx + 53, by + reach - 1, pal::ink);
      place(32, bx + 44, by + reach);
    }
    const bool firing = state >= 6 && state <= 8;
    // Each firing state picks its own sprite and offset, e.g. state 7 centres sprite 9 at (bx +
    // 63, by - 26); any other state falls to sprite 6 at (bx + 47, by + 5).
    const int b = state == 6 ? 8 : state == 7 ? 9 : state == 8 ? 7 : 6;
    const int bxo = state == 6 ? 66 : state == 7 ? 63 : state == 8 ? 58 : 47;
    const int byo = state == 6 ? -14 : state == 7 ? -26 : state == 8 ? -2 : 5;
    if (firing) centred(11, bx + 31, by - 38);
    else centred(10, bx + 42, by - 39);
    centred(b, bx + bxo, by + byo);
    // mood is a sprite number, 0 for none, and mood_frame picks its frame.
    if (mood) place(mood, bx + 33, by - 29, mood_frame);
    // Skipped for states 15 and 10; otherwise two translucent wedges of radius 72 round (bx + 23,
    // by - 16), white over 130..211 degrees and blue over 150..170, then sprite 4 on top.
    if (state != 15 && state != 10) {
      pie(bx + 23, by - 16, 72, 130, 211, Rgba{255, 255, 255, 0x40});
      pie(bx + 23, by - 16, 72, 150, 170, Rgba{0, 0, 255, 0x30});
      place(4, bx - 59, by - 42);
    }
    if (firing) {
      // Indexed by state; only entries 6 to 8 are read, since firing limits state to that range.
      const int sx[] = {0, 0, 0, 0, 0, 0, 88, 81, 76}, sy[] = {0, 0, 0, 0, 0, 0, -18, -42, 10};
      c.blob(bx + sx[state], by + sy[state], 2, 2, rgb(0x13c113), pal::ink);
    }
  }

  // Reads rows first to first + 4, so rows must hold that many entries. The head's top is 240
  // minus the stem and head heights; sky tiles fill above it and stem tiles run below it to row
  // 239, with strip parity picking the frame so neighbouring strips alternate.
  void strips(const std::vector<FlowerRow>& rows, int first) {
    for (int j = 0; j < 5; ++j) {
      const FlowerRow& r = rows[first + j];
      const int p = (first + j) % 2, x = j * COLUMN_WIDTH;
      const int top = 240 - (r.stem_length * STEM_HEIGHT + f(r.head).h);
      for (int y = 0; y < top; y += f(ART_BACKDROP).h) place(ART_BACKDROP, x, y);
      for (int y = top + f(r.head).h; y <= 239; y += STEM_HEIGHT) place(r.stem, x, y, p);
      place(r.head, x, top, p);
    }
  }

  void stalk(int x, int y, int width) {
    c.line(x - 1, y, x - 1, 239, pal::ink);
    for (int i = 0; i < width; ++i) c.line(x + i, y, x + i, 239, rgb(0x0b6806));
    c.line(x + width, y, x + width, 239, pal::ink);
  }

  // The stalk is drawn first so the bud sprite, centred last, covers its top; kind 22 instead
  // stacks sprite 21 tiles from the bud's top down, and kind 27 adds its mirrored sprite and a
  // web.
  void bud(int kind, int bx, int by, int frame = 0) {
    const int h = f(kind).h, w = f(kind).w;
    switch (kind) {
      case 20: stalk(bx + 14, by + h / 2, 4); break;
      case 23: stalk(bx - 2, by + h / 2, 5); break;
      case 24: stalk(bx - 2, by + h / 2, 2); break;
      case 25: stalk(bx - 6, by + h / 2, 3); break;
      case 26:
        for (int i = -1; i <= 14; ++i) c.line(bx + i, by, bx + i, 239, i < 0 || i == 14 ? pal::ink : rgb(0x26b526));
        break;
      case 22:
        for (int y = by - h / 2; y < 240; y += f(21).h) place(21, bx + f(21).w / 2, y);
        break;
      default: break;
    }
    if (kind == 27) {
      const int x = bx - w / 2 - 28, y = by - h / 2;
      mirrored(27, x, y);
      // Each row joins two anchor points to a hub (its last two numbers); the hubs are also
      // chained in turn, starting from (x + 22, y + 94).
      const int web[6][6] = {{18, 38, 40, 39, 28, 71},  {46, 70, 49, 107, 32, 93}, {50, 115, 46, 159, 35, 132},
                             {15, 207, 42, 203, 28, 154}, {9, 124, 12, 157, 22, 133}, {12, 68, 8, 115, 22, 94}};
      int px = x + 22, py = y + 94;
      for (auto& s6 : web) {
        c.line(x + s6[0], y + s6[1], x + s6[4], y + s6[5], pal::white);
        c.line(x + s6[2], y + s6[3], x + s6[4], y + s6[5], pal::white);
        c.line(px, py, x + s6[4], y + s6[5], pal::white);
        px = x + s6[4], py = y + s6[5];
      }
    }
    centred(kind, bx, by, frame);
  }

  // The white thread from y 26 is drawn only when sy exceeds 20; frame swaps which leg sprite goes
  // left and which is mirrored right.
  void spider(int sx, int sy, int frame) {
    if (sy > 20) c.line(sx, 26, sx, sy, pal::white);
    centred(28, sx, sy);
    const int bw = f(28).w, bh = f(28).h;
    const int left = frame ? 30 : 29, right = frame ? 29 : 30;
    place(left, sx - bw / 2 - f(left).w + 2, sy - bh / 2);
    mirrored(right, sx + bw / 2 - 6, sy - bh / 2);
  }
};

void preview_bee(const std::string& dir, const SpriteSet& s) {
  Scene sc{s};
  sc.strips(garden_layout(), 0);
  sc.bee(70, 90, 0, 0, 0, 0);
  sc.bee(230, 90, 6, 0, 0, 0);
  sc.bee(70, 190, 7, 0, 0, 0);
  sc.bee(230, 180, 9, 14, 0, 44);
  write_canvas_png(dir + "/preview_bee.png", sc.c, 3);

  Scene moods{s};
  moods.strips(garden_layout(), 5);
  for (int i = 0; i < 5; ++i)
    for (int k = 0; k < 2; ++k) moods.bee(60 + k * 170, 40 + i * 46, i == 0 && k ? 8 : 0, 12 + i, k, 0);
  write_canvas_png(dir + "/preview_moods.png", moods.c, 2);
}

void preview_garden(const std::string& dir, const SpriteSet& s) {
  Scene sc{s};
  sc.strips(garden_layout(), 20);
  sc.bud(22, 30, 100);
  sc.bud(20, 90, 170);
  sc.bud(23, 150, 180);
  sc.bud(24, 200, 150);
  sc.bud(25, 250, 120);
  sc.bud(26, 290, 170, 0);
  sc.spider(150, 60, 0);
  sc.centred(19, 70, 208);
  sc.place(31, 70 - 4, 222);
  sc.place(33, 10, 210);
  for (int i = 0; i < 5; ++i) sc.c.blob(19 + 9 * i, 223, 3, 3, rgb(0x1bbc1b), pal::ink);
  sc.c.draw(corner_mark_art(), 292, 222);
  write_canvas_png(dir + "/preview_garden.png", sc.c, 3);

  Scene end{s};
  end.strips(garden_layout(), 154);
  end.bud(26, 40, 170, 1);
  end.bud(27, 3 * COLUMN_WIDTH - 64, 128);
  end.spider(3 * COLUMN_WIDTH - 64 - 4, 70, 1);
  // The hive goes over the bee that has landed by it.
  end.bee(320 - s[SPRITE_GOAL].frames[0].w + s[SPRITE_GOAL].hot_left, 240 - s[SPRITE_GOAL].frames[0].h + s[SPRITE_GOAL].hot_top, 0, 13, 0, 0);
  // Worked: hot_left is 14 - 14 - 44 = -44 and hot_top is 48 + 2 + 18 = 68, so with a 96 x 110
  // hive at (224, 130) the bee's centre is (180, 198).
  end.place(SPRITE_GOAL, 320 - s[SPRITE_GOAL].frames[0].w, 240 - s[SPRITE_GOAL].frames[0].h);
  const int cx = 120, cy = 72;
  end.place(17, cx - 52, cy - 43);
  end.bee(cx, cy, 15, 15, 0, 0);
  end.mirrored(17, cx - 7, cy - 43);
  end.place(18, cx - 78, cy - 75);
  write_canvas_png(dir + "/preview_end.png", end.c, 3);
}

}  // namespace

void write_previews(const std::string& dir, const SpriteSet& s, const Canvas&) {
  // Does nothing unless the environment variable BUZZ_PREVIEW is set.
  if (!std::getenv("BUZZ_PREVIEW")) return;
  preview_bee(dir, s);
  preview_garden(dir, s);
}
