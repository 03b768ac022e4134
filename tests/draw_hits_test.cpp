// A lost life has to show: the bee flashes, what hit it is ringed, a shot
// that struck the moment it appeared is still drawn, and in the gentle safe
// time the bee blinks.
#include <SDL.h>
#include <gtest/gtest.h>

#include "draw/draw.h"
#include "world/sprite_table.h"
#include "tests/support/test_screen.h"
#include "world/world.h"

namespace {

constexpr Uint32 SKY = 0xA6DCF6;

const Rgb8 SKY_RGB{0xA6, 0xDC, 0xF6};
bool red(Rgb8 c) { return c.r > 220 && c.g < 60 && c.b < 90; }
bool white(Rgb8 c) { return c.r > 240 && c.g > 240 && c.b > 240; }
bool orange(Rgb8 c) { return c.r > 220 && c.g > 70 && c.g < 140 && c.b < 40; }

int changed_in(SDL_Surface* s, int x1, int y1, int x2, int y2) {
  int n = 0;
  for (int y = y1; y < y2; ++y)
    for (int x = x1; x < x2; ++x) n += !(rgb_at(s, x, y) == SKY_RGB);
  return n;
}

class Hits : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_world_records();
    frames[SPRITE_BEE_BODY] = Rect{0, 0, 40, 30};
    for (int16_t k : {BUD_SHOOTER, BUD_DROPPER, BUD_PUFFER}) frames[k] = Rect{0, 0, 32, 32};
    for (int n = 0; n < SPRITES; ++n) {
      table[n] = Sprite{};
      table[n].frame_count = 1;
      table[n].frames = &frames[n];
    }
    Sprites = table;
    sprite_count = SPRITES - 1;
    screen = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 24, 0xFF0000, 0xFF00, 0xFF, 0);
    ASSERT_NE(screen, nullptr);
    SDL_FillRect(screen, nullptr, SKY);
    Vport.x = 1000;
    Bug.x = 1060;  // the bee low on the left, clear of every mark
    Bug.y = 190;
    Bug.lives = 5;
  }
  void TearDown() override {
    SDL_FreeSurface(screen);
    std::free(Buds);
    Buds = nullptr;
    Sprites = nullptr;
    sprite_count = 0;
    reset_world_records();
  }
  static constexpr int SPRITES = 40;
  Rect frames[SPRITES]{};
  Sprite table[SPRITES]{};
  SDL_Surface* screen = nullptr;
};

void one_bud(int16_t kind, int16_t x, int16_t y) {
  Buds = static_cast<Bud*>(std::calloc(2, sizeof(Bud)));
  Buds[0].x = Buds[0].base_x = Buds[0].start_x = x;
  Buds[0].y = Buds[0].base_y = Buds[0].start_y = y;
  Buds[0].kind = kind;
  Buds[0].burst = 20;
  bud_count = 1;
}

// Each mark is a ring round what hit: a bud (16 + 4 out from its middle), a
// shot where it struck (13), the spider (24, round a point 4 below her).
// Red on odd frames, white on even ones; nothing once the time is up.
TEST_F(Hits, WhatTookTheLifeIsRinged) {
  struct Case {
    const char* name;
    int16_t what, ticks;
    int cx, cy, r;  // the ring on screen; r 0: no ring
  };
  const Case cases[] = {
      {"bud", HIT_BUD, 9, 200, 100, 20},     {"bud, even frame", HIT_BUD, 4, 200, 100, 20},
      {"shot", HIT_SHOT, 9, 150, 60, 13},    {"spider", HIT_SPIDER, 3, 260, 44, 24},
      {"bud, time up", HIT_BUD, 0, 200, 100, 0}, {"wind", HIT_WIND, 9, 0, 0, 0},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    one_bud(BUD_SHOOTER, 1200, 100);
    Spider.x = 1260;
    Spider.y = 40;
    LastHit = HitRecord{c.ticks, c.what, 0, BUD_DROPPER, 1150, 60};
    draw_bee(screen, nullptr);
    if (c.r == 0) {
      EXPECT_EQ(changed_in(screen, 120, 0, 320, 150), 0) << c.name;
      continue;
    }
    for (int d : {c.r, c.r + 1}) {
      const Rgb8 ring = rgb_at(screen, c.cx + d, c.cy);
      EXPECT_TRUE(c.ticks % 2 == 1 ? red(ring) : white(ring)) << c.name << " at " << d;
      EXPECT_TRUE(red(rgb_at(screen, c.cx, c.cy - d)) || white(rgb_at(screen, c.cx, c.cy - d))) << c.name;
    }
    EXPECT_EQ(rgb_at(screen, c.cx + c.r + 5, c.cy), SKY_RGB) << c.name;
  }
}

// The drop appears 20 left of and 14 below its dropper and strikes the bee
// in the same tick, before any picture showed it; the frame drawn after
// that tick shows it where it struck.
TEST_F(Hits, ShotThatStruckAsItAppearedIsDrawn) {
  one_bud(BUD_DROPPER, 1080, 176);
  Buds[0].timer = 0;
  Clock = 1;
  update_world();
  ASSERT_EQ(Bug.lives, 4);
  for (const Shot& s : PlantShots) ASSERT_EQ(s.kind, SHOT_NONE);
  draw_bee(screen, nullptr);
  EXPECT_TRUE(orange(rgb_at(screen, LastHit.x - Vport.x, LastHit.y))) << "no drop where it struck";
}

// Frames after a lost life: the flash (a white glow over the bee on odd
// frames of the mark), then in the safe time two frames shown, two hidden.
TEST_F(Hits, BeeFlashesThenBlinks) {
  struct Case {
    int16_t hit_ticks, safe;
    bool flash, shown;
  };
  const Case cases[] = {
      {9, 27, true, true},   {8, 26, false, true},  {1, 19, true, true},  {0, 18, false, false},
      {0, 19, false, false}, {0, 17, false, true},  {0, 3, false, false}, {0, 0, false, true},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    LastHit = HitRecord{c.hit_ticks, HIT_WIND, 0, 0, 0, 0};
    safe_ticks = c.safe;
    draw_bee(screen, nullptr);
    const int bx = Bug.x - Vport.x, by = Bug.y;
    EXPECT_EQ(rgb_at(screen, bx, by).r > 225, c.flash) << c.hit_ticks << " " << c.safe;
    EXPECT_EQ(changed_in(screen, 0, 100, 200, 240) > 0, c.shown) << c.hit_ticks << " " << c.safe;
  }
}

}  // namespace
