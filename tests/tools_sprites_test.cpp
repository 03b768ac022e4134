// The generated sprite sheet, sprite file and garden file, read back the way
// the game reads them.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "content/content.h"
#include "world/world.h"

namespace {

struct Pictures {
  SDL_Surface* sheet = nullptr;
  SDL_Surface* booty = nullptr;
  ~Pictures() {
    if (sheet) SDL_FreeSurface(sheet);
    if (booty) SDL_FreeSurface(booty);
  }
};

uint8_t alpha_at(SDL_Surface* s, int x, int y) {
  uint32_t p = 0;
  const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
  std::memcpy(&p, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
  uint8_t r, g, b, a;
  SDL_GetRGBA(p, s->format, &r, &g, &b, &a);
  return a;
}

bool overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

class GeneratedContent : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(chdir(BUZZ_GAME_DIR), 0);
    load_sprite_file();
    load_garden_file();
    pics.sheet = IMG_Load("bmp/hummy.png");
    pics.booty = IMG_Load("bmp/booty.png");
    ASSERT_NE(pics.sheet, nullptr);
    ASSERT_NE(pics.booty, nullptr);
  }
  void TearDown() override { free_content(); }
  Pictures pics;
};

TEST_F(GeneratedContent, EveryFrameLiesOnItsSheetApartFromTheOthersAndTheCornerMark) {
  ASSERT_GE(sprite_count, 34);
  const Rect corner{195, 43, 25, 16};
  std::vector<Rect> placed;
  for (int n = 0; n <= sprite_count; ++n) {
    ASSERT_GE(sprite_info(n).frame_count, 1) << "sprite " << n;
    SDL_Surface* sheet = n == 34 ? pics.booty : pics.sheet;
    for (int k = 0; k < sprite_info(n).frame_count; ++k) {
      const Rect& f = sprite_frame(n, k);
      EXPECT_GT(f.w, 0) << n;
      EXPECT_GE(f.x, 0) << n;
      EXPECT_GE(f.y, 0) << n;
      EXPECT_LE(f.x + f.w, sheet->w) << n;
      EXPECT_LE(f.y + f.h, sheet->h) << n;
      if (n == 34) continue;
      EXPECT_FALSE(overlap(f, corner)) << "sprite " << n << " frame " << k;
      for (const Rect& o : placed) EXPECT_FALSE(overlap(f, o)) << "sprite " << n << " frame " << k;
      placed.push_back(f);
    }
  }
  // The snapper's stalk rises from its centre only when it is 64 wide.
  EXPECT_EQ(sprite_frame(26).w, 64);
  EXPECT_EQ(sprite_info(26).frame_count, 2);
  for (int mood = 12; mood <= 16; ++mood) EXPECT_EQ(sprite_info(mood).frame_count, 2) << mood;
}

TEST_F(GeneratedContent, GardenStripsAreOpaqueTilesOfTheColumnWidth) {
  ASSERT_GT(flower_count, 0);
  EXPECT_EQ(Garden.column_width, 64);
  std::vector<int> tiles{Garden.backdrop_sprite};
  for (int i = 0; i < flower_count; ++i) {
    const Flower& f = Flowerbed[i];
    // A bud's x is its strip's index times the stem's width: they must agree.
    EXPECT_EQ(sprite_frame(f.stem_sprite).w, Garden.column_width) << "flower " << i;
    EXPECT_EQ(sprite_info(f.head_sprite).frame_count, 2) << "flower " << i;
    tiles.push_back(f.stem_sprite);
  }
  SDL_LockSurface(pics.sheet);
  for (int n : tiles)
    for (int k = 0; k < sprite_info(n).frame_count; ++k) {
      const Rect& f = sprite_frame(n, k);
      int clear = 0;
      for (int y = f.y; y < f.y + f.h; ++y)
        for (int x = f.x; x < f.x + f.w; ++x) clear += alpha_at(pics.sheet, x, y) != 255;
      EXPECT_EQ(clear, 0) << "sprite " << n << " frame " << k;
    }
  SDL_UnlockSurface(pics.sheet);
}

TEST_F(GeneratedContent, GardenLayoutIsPlayable) {
  std::vector<int> snappers;
  int spider_column = -1;
  for (int i = 0; i < flower_count; ++i) {
    const Flower& f = Flowerbed[i];
    if (f.bud_sprite == 0) continue;
    if (i < 8) {
      EXPECT_TRUE(f.bud_sprite == 24 || f.bud_sprite == 25) << "a gentle start, flower " << i;
    }
    if (f.bud_sprite == 26) snappers.push_back(i);
    if (f.bud_sprite == 27) {
      spider_column = i;
      continue;
    }
    EXPECT_GE(f.bud_y, 90) << "flower " << i;
    EXPECT_LE(f.bud_y, 200) << "flower " << i;
  }
  ASSERT_FALSE(snappers.empty());
  EXPECT_GE(snappers.front(), flower_count / 2);
  for (size_t k = 1; k < snappers.size(); ++k) EXPECT_GT(snappers[k] - snappers[k - 1], 17);

  // The spider's stalk: past the last checkpoint's pollen (which a spring mix
  // rewrites), reaching the top of the screen, with nothing dangerous near it.
  const int last = Checkpoints[0].x / Garden.column_width;
  ASSERT_GT(spider_column, last + 5);
  const Flower& home = Flowerbed[spider_column];
  EXPECT_LE(home.bud_y - sprite_frame(27).h / 2, 0);
  for (int i = spider_column - 5; i < flower_count; ++i) {
    const int kind = Flowerbed[i].bud_sprite;
    EXPECT_TRUE(kind == 0 || kind == 24 || kind == 25 || kind == 27) << "flower " << i;
  }

  // Pollen within a few strips after every checkpoint.
  for (const Checkpoint& cp : Checkpoints) {
    const int c = cp.x / Garden.column_width;
    bool pollen = false;
    for (int i = c; i <= c + 3 && i < flower_count; ++i) pollen |= Flowerbed[i].bud_sprite == 24 || Flowerbed[i].bud_sprite == 25;
    EXPECT_TRUE(pollen) << "checkpoint at " << cp.x;
  }
}

TEST_F(GeneratedContent, BeeHomeAtTheHiveRestsOnScreenWithItsHeadAtTheHive) {
  // The hive stands in the screen's bottom right corner at the garden's end.
  const Rect& hive = sprite_frame(34);
  const int hive_x = 320 - hive.w, hive_y = 240 - hive.h;
  const int bee_x = hive_x + sprite_info(34).hot_left, bee_y = hive_y + sprite_info(34).hot_top;
  const Rect& body = sprite_frame(3);
  EXPECT_GE(bee_x - body.w / 2, 0);
  EXPECT_GE(bee_y - body.h / 2, 20) << "below the time and score line";
  EXPECT_LE(bee_y + body.h / 2, 240);
  // The hive is drawn over the bee: its head (44 right of and 18 above the
  // centre, 14 across to each side) must end at the hive's wall in its row.
  const int head_x = bee_x + 44, row = bee_y - 18 - hive_y;
  ASSERT_GE(row, 0);
  SDL_LockSurface(pics.booty);
  int wall = hive.w;
  for (int x = hive.w - 1; x >= 0; --x)
    if (alpha_at(pics.booty, hive.x + x, hive.y + row) != 0) wall = x;
  SDL_UnlockSurface(pics.booty);
  EXPECT_GT(hive_x + wall, head_x) << "the head's centre is hidden by the hive";
  EXPECT_LE(hive_x + wall, head_x + 14) << "the head does not reach the hive";
}

}  // namespace
