// A small, fully known world for the simulation tests: a sprite table with
// round sizes, a wide empty garden, the bee mid-screen and the spider far away.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "world/sprite_table.h"
#include "world/random.h"
#include "world/world.h"

namespace world_test {

constexpr int STEM = 10;  // 64 wide, 16 high
constexpr int HEAD = 11;  // 64 wide, 20 high

struct SpriteSize {
  int n;
  uint16_t w, h;
  int16_t hot_left, hot_top, hot_right;
};

// Bee body 40x30; buds 32x32 with the tongue window 10 either side of the
// centre; tongue tip 8x6; goal 40x50 with its landing point 12 in, 20 down.
inline const std::vector<SpriteSize> SPRITES = {
    {3, 40, 30, 0, 0, 0},     {STEM, 64, 16, 0, 0, 0}, {HEAD, 64, 20, 0, 0, 0}, {20, 32, 32, 10, 0, 10},
    {21, 32, 32, 10, 0, 10},  {22, 32, 32, 10, 0, 10},  {23, 32, 32, 10, 0, 10},  {24, 32, 32, 10, 0, 10},
    {25, 32, 32, 10, 0, 10},  {26, 32, 32, 10, 0, 10},  {27, 32, 32, 10, 0, 10},  {32, 8, 6, 0, 0, 0},
    {34, 40, 50, 12, 20, 0},
};

inline void release_sprites() {
  if (!Sprites) return;
  for (int i = 0; i <= sprite_count; ++i) std::free(Sprites[i].frames);
  std::free(Sprites);
  Sprites = nullptr;
  sprite_count = 0;
}

inline void install_sprites() {
  release_sprites();
  sprite_count = 40;
  Sprites = static_cast<Sprite*>(std::calloc(sprite_count + 1, sizeof(Sprite)));
  for (const SpriteSize& s : SPRITES) {
    Sprite& sp = Sprites[s.n];
    sp.frame_count = 1;
    sp.frames = static_cast<Rect*>(std::calloc(2, sizeof(Rect)));
    sp.frames[0] = Rect{0, 0, s.w, s.h};
    sp.hot_left = s.hot_left;
    sp.hot_top = s.hot_top;
    sp.hot_right = s.hot_right;
  }
}

inline void resize_sprite(int n, uint16_t w, uint16_t h) {
  Sprites[n].frames[0].w = w;
  Sprites[n].frames[0].h = h;
}

// A bud as the garden set-up plants it, at rest at its base.
inline Bud planted(int16_t kind, int16_t x, int16_t y) {
  Bud b{};
  b.x = b.base_x = b.start_x = x;
  b.y = b.base_y = b.start_y = y;
  b.kind = kind;
  b.mode = 12;
  b.burst = 20;
  b.value = b.pollen = kind == BUD_POLLEN_25 ? 25 : kind == BUD_POLLEN_50 ? 50 : 0;
  return b;
}

inline void set_buds(const std::vector<Bud>& list) {
  std::free(Buds);
  Buds = static_cast<Bud*>(std::calloc(list.size() + 1, sizeof(Bud)));
  for (size_t i = 0; i < list.size(); ++i) Buds[i] = list[i];
  bud_count = static_cast<int16_t>(list.size());
}

inline void set_flowerbed(int n) {
  std::free(Flowerbed);
  Flowerbed = static_cast<Flower*>(std::calloc(n + 1, sizeof(Flower)));
  flower_count = static_cast<int16_t>(n);
  for (int i = 0; i < n; ++i) {
    Flowerbed[i].x = static_cast<int16_t>(i * 64);
    Flowerbed[i].stem_sprite = STEM;
    Flowerbed[i].head_sprite = HEAD;
  }
}

inline std::vector<std::pair<int, int>> effects;
inline void record_effect(int16_t e, int16_t repeats) { effects.emplace_back(e, repeats); }
inline int effect_count(int e) {
  int n = 0;
  for (auto& [fx, r] : effects) n += fx == e;
  return n;
}

inline int shots_in_use(const Shot* pool, int slots) {
  int n = 0;
  for (int i = 0; i < slots; ++i) n += pool[i].kind != 0;
  return n;
}

class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_world_records();
    install_sprites();
    set_flowerbed(0);
    Garden = GardenRecord{10240, 240, 64, 0, 0, 0};
    Bug.x = 160;
    Bug.y = 120;
    Bug.lives = 5;
    Spider.home_x = Spider.x = 32000;  // far out of view, and the garden never ends
    GameState = STATE_PLAY;
    Clock = 1;
    effects.clear();
    effect_sink = record_effect;
    seed_random(1);
  }
  void TearDown() override {
    effect_sink = nullptr;
    std::free(Flowerbed);
    Flowerbed = nullptr;
    flower_count = 0;
    reset_world_records();
    release_sprites();
  }
  static void ticks(int n) {
    for (int i = 0; i < n; ++i) update_world();
  }
};

}  // namespace world_test
