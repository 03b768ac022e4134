/*
 * Checks the routines that turn a flowerbed of 64-wide columns into a playable garden. build_buds
 * plants the buds and the spider home. respawn_bee and start_fresh_garden place the bee, the view,
 * the goal and the spider. spring_mix rewrites flower heights and bud kinds. The mix tests fill
 * uniform flowerbeds and check the rules the mix keeps over many seeds, not exact layouts.
 */
#include <cstdlib>
#include <set>

#include "tests/world_fixture.h"

using namespace world_test;

namespace {

class Setup : public WorldTest {};

TEST_F(Setup, BuildBudsPlantsEveryBudFromItsFlower) {
  set_flowerbed(6);
  const int16_t kinds[6] = {0, BUD_POLLEN_25, BUD_SHOOTER, BUD_SPIDER_HOME, -3, BUD_POLLEN_50};
  for (int i = 0; i < 6; ++i) {
    Flowerbed[i].bud_sprite = kinds[i];
    Flowerbed[i].bud_y = static_cast<int16_t>(100 + i);
  }
  Spider.home_x = Spider.x = 0;
  build_buds();
  // Kinds 0 and −3 plant nothing, so six flowers give four buds.
  ASSERT_EQ(bud_count, 4);
  const Bud& pollen = Buds[0];
  EXPECT_EQ(pollen.x, 64);  // column 1 times the stem width
  EXPECT_EQ(pollen.base_x, 64);
  EXPECT_EQ(pollen.start_y, 101);
  EXPECT_EQ(pollen.mode, 12);
  EXPECT_EQ(pollen.burst, 20);
  EXPECT_EQ(pollen.pollen, 25);
  EXPECT_EQ(Buds[1].pollen, 0);
  EXPECT_EQ(Buds[2].kind, BUD_SPIDER_HOME);
  EXPECT_EQ(Buds[3].value, 50);
  // The spider home goes 4 left of its column: 3 × 64 − 4 = 188.
  EXPECT_EQ(Spider.home_x, 3 * 64 - 4);
  EXPECT_EQ(Spider.x, 3 * 64 - 4);
  EXPECT_EQ(Buds[4].kind, 0);  // the spare record past the end is zeroed
}

TEST_F(Setup, BuildBudsEdgeFlowerbeds) {
  set_flowerbed(4);  // no buds at all
  Spider.home_x = 777;
  Spider.x = 700;
  build_buds();
  EXPECT_EQ(bud_count, 0);
  // With no buds a record is still allocated, and it is zeroed.
  ASSERT_NE(Buds, nullptr);
  EXPECT_EQ(Buds[0].kind, 0);
  EXPECT_EQ(Spider.home_x, 777);  // no spider home: untouched
  EXPECT_EQ(Spider.x, 700);

  // Columns 1 and 4 both hold a home; home_x comes from column 4, 4 × 64 − 4 = 252.
  set_flowerbed(5);  // two spider homes: the last wins
  Flowerbed[1].bud_sprite = Flowerbed[4].bud_sprite = BUD_SPIDER_HOME;
  build_buds();
  EXPECT_EQ(Spider.home_x, 4 * 64 - 4);
}

TEST_F(Setup, RespawnTakesTheLastCheckpointPassed) {
  struct Case {
    int16_t x, y, lives, want_x, want_y, want_lives;
  };
  // Checkpoints at 160, 2800 and 9700 count only once passed, so a bee at exactly 2800 goes back
  // to 160 and one at 160 stays put. A bee with 0 lives comes back with 5, and other counts are
  // kept.
  const Case cases[] = {
      {2801, 150, 3, 2800, 80, 3},
      {2800, 150, 0, 160, 80, 5},
      {9701, 150, 1, 9700, 50, 1},
      {160, 150, 0, 160, 150, 5},  // nothing behind it: stays put
      {40, 30, 2, 40, 30, 2},
  };
  for (const Case& c : cases) {
    Bug.x = c.x;
    Bug.y = c.y;
    Bug.lives = c.lives;
    Bug.state = BUG_DYING;
    Bug.mood = 15;
    Bug.timer = 9;
    Bug.dir = DIR_RIGHT;
    respawn_bee();
    EXPECT_EQ(Bug.x, c.want_x) << c.x;
    EXPECT_EQ(Bug.y, c.want_y) << c.x;
    EXPECT_EQ(Bug.lives, c.want_lives) << c.x;
    EXPECT_EQ(Vport.x, c.want_x - 160) << c.x;
    // State, mood, timer and dir are all cleared to 0.
    EXPECT_EQ(Bug.state + Bug.mood + Bug.timer + Bug.dir, 0) << c.x;
  }
  // The goal sits flush with the garden's right and bottom edges, given its 40 × 50 sprite.
  EXPECT_EQ(Goal.x, 10240 - 40);
  EXPECT_EQ(Goal.y, 240 - 50);
}

TEST_F(Setup, FreshGardenStartsAtTheLeftWithAMendedWeb) {
  set_flowerbed(100);
  Flowerbed[90].bud_sprite = BUD_SPIDER_HOME;
  Flowerbed[90].bud_y = 60;
  Spider.state = SPIDER_FALLEN;
  Spider.y = 224;
  Bug.x = 5000;
  start_fresh_garden();
  EXPECT_EQ(Bug.x, 160);
  EXPECT_EQ(Bug.y, 80);
  EXPECT_EQ(Vport.x, 0);
  // 90 × 64 − 4 = 5756.
  EXPECT_EQ(Spider.x, 90 * 64 - 4);
  EXPECT_EQ(Spider.y, Spider.home_y);
  EXPECT_EQ(Spider.state, SPIDER_GOING_HOME);
  EXPECT_EQ(Spider.timer, 36);
  // The web is mended: hits go from the reset value 5 to 0.
  for (const WebStrand& s : Web) EXPECT_EQ(s.hits, 0);
}

// ---- spring mix ----

void mixed_garden(int flowers, int16_t kind_everywhere) {
  set_flowerbed(flowers);
  for (int i = 0; i < flowers; ++i) {
    Flowerbed[i].bud_sprite = kind_everywhere;
    Flowerbed[i].bud_y = 77;
    Flowerbed[i].top = 55;
  }
  // The width is kept at 64 per flower so the mix sees the whole bed.
  Garden.width = static_cast<int16_t>(flowers * 64);
}

bool near_checkpoint(int column) {
  for (const Checkpoint& c : Checkpoints) {
    const int col = c.x / 64;
    // A checkpoint's column is x / 64; the protected stretch runs from 2 columns before it to 5
    // after, 8 columns in all.
    if (column >= col - 2 && column <= col + 5) return true;
  }
  return false;
}

// With 56 flowers only the checkpoint stretches change. Their buds become 25-pollen buds at 48,
// 64, 80 or 96 above the bottom.
TEST_F(Setup, SmallGardenOnlyTurnsCheckpointBudsToPollen) {
  mixed_garden(56, BUD_SHOOTER);
  spring_mix();
  int turned = 0;
  for (int i = 0; i < 56; ++i) {
    const Flower& f = Flowerbed[i];
    EXPECT_EQ(f.top, 55) << i;  // pass 1 did not run
    if (near_checkpoint(i)) {
      ++turned;
      EXPECT_EQ(f.bud_sprite, BUD_POLLEN_25) << i;
      EXPECT_TRUE(f.bud_y == 240 - 16 * 3 || f.bud_y == 240 - 16 * 4 || f.bud_y == 240 - 16 * 5 ||
                  f.bud_y == 240 - 16 * 6) << f.bud_y;
    } else {
      EXPECT_EQ(f.bud_sprite, BUD_SHOOTER) << i;
      EXPECT_EQ(f.bud_y, 77) << i;
    }
  }
  // The stretches are columns 0–7, 41–48, and 50–55 of 50–57.
  EXPECT_EQ(turned, 8 + 8 + 6);  // around x 160, 2800 and 3390 (the last runs off the end)
}

TEST_F(Setup, MixedGardenKeepsItsRules) {
  const int n = 170;
  std::set<int16_t> seen;
  for (int seed = 1; seed <= 40; ++seed) {
    seed_random(seed);
    mixed_garden(n, BUD_POLLEN_50);
    spring_mix();
    const int half = n / 2;
    int last_snapper = -100;
    for (int i = 0; i < n; ++i) {
      const Flower& f = Flowerbed[i];
      seen.insert(f.bud_sprite);
      // The first 8 columns and those past n − 49 = 121 keep their heights.
      if (i < 8 || i > n - 49) {
        EXPECT_EQ(f.top, 55);
        continue;
      }
      // A height is 240 − 20 − 16 × level for level 0 to 3, which gives 220, 204, 188 or 172.
      const int level = (240 - 20 - f.top) / 16;
      EXPECT_EQ(240 - (level * 16 + 20), f.top) << "seed " << seed << " i " << i;
      EXPECT_TRUE(level >= 0 && level <= 3) << "seed " << seed << " i " << i << " level " << level;
      // Even columns never get a bud, and an empty bud has bud_y 0.
      if (i % 2 == 0) {
        EXPECT_EQ(f.bud_sprite, 0) << i;
      }
      // Snappers appear only in the second half, at least 18 columns apart.
      if (f.bud_sprite == BUD_SNAPPER) {
        EXPECT_GE(i, half) << "seed " << seed;
        EXPECT_GT(i - last_snapper, 17) << "seed " << seed;
        last_snapper = i;
      }
      if (f.bud_sprite == 0) {
        EXPECT_EQ(f.bud_y, 0);
      }
    }
  }
  // Across the 40 seeds each of these kinds appears at least once.
  for (int16_t k : std::initializer_list<int16_t>{0, 20, 22, 23, 24, 25, 26}) EXPECT_TRUE(seen.count(k)) << k;
}

TEST_F(Setup, CheckpointColumnsCarryOnlyPollenAfterAMix) {
  mixed_garden(170, BUD_SHOOTER);
  seed_random(3);
  spring_mix();
  for (const Checkpoint& c : Checkpoints) {
    const int col = c.x / 64;
    // Columns outside the bed are skipped; inside the stretch only empty or pollen buds remain.
    for (int i = col - 2; i <= col + 5; ++i) {
      if (i < 0 || i >= 170) continue;
      const int16_t k = Flowerbed[i].bud_sprite;
      EXPECT_TRUE(k == 0 || k == BUD_POLLEN_25 || k == BUD_POLLEN_50) << "column " << i << " kind " << k;
    }
  }
}

// A narrow garden puts its second half within 17 flowers of the start; the
// snapper look-back must stop at the first flower. A zero column width must
// not divide by zero.
TEST_F(Setup, MixSurvivesOddGardenShapes) {
  // A 1024-wide garden holding 70 flowers, and then a column width of 0, must both finish; only
  // reaching SUCCEED is checked.
  for (int seed = 1; seed <= 60; ++seed) {
    seed_random(seed);
    mixed_garden(70, BUD_SNAPPER);
    Garden.width = 16 * 64;
    spring_mix();
    mixed_garden(70, BUD_SNAPPER);
    Garden.column_width = 0;
    spring_mix();
  }
  SUCCEED();
}

}  // namespace
