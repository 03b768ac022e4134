/*
 * Checks the world's records without ticking. It covers the values reset_world_records gives, the
 * range of roll, the strict point-in-box test and the edge-only box-in-view test, and how the
 * stinger and plant-shot pools fill and clear.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "world/random.h"
#include "world/world.h"

TEST(Records, InitialValues) {
  reset_world_records();
  EXPECT_EQ(Spider.y, 10);
  EXPECT_EQ(Spider.burst, 20);
  EXPECT_EQ(Spider.step_delay, 2);
  EXPECT_EQ(Spider.home_y, 10);
  EXPECT_EQ(Vport.w, 320);
  EXPECT_EQ(Vport.h, 240);
  EXPECT_EQ(Sweeper.x, 320);
  EXPECT_EQ(Sweeper.y, 208);
  EXPECT_EQ(GameState, 1);
  // Each strand starts with 5 hits.
  for (const WebStrand& s : Web) EXPECT_EQ(s.hits, 5);
  EXPECT_EQ(Web[5].x3, web_hub[0]);
  EXPECT_EQ(Web[5].y3, web_hub[1]);
}

TEST(Records, RollStaysInRange) {
  seed_random(7);
  int lo = 100, hi = 0;
  for (int i = 0; i < 20000; ++i) {
    const int r = roll(18);
    lo = std::min(lo, r);
    hi = std::max(hi, r);
  }
  EXPECT_EQ(lo, 1);
  EXPECT_EQ(hi, 18);
}

TEST(Records, PointInBoxIsStrict) {
  const Box b{10, 20, 30, 40};
  EXPECT_EQ(point_in_box(20, 30, b), 1);
  // Box {10, 20, 30, 40} holds (20, 30); a point on any of its four edges is outside.
  for (auto [x, y] : {std::pair{10, 30}, {30, 30}, {20, 20}, {20, 40}}) EXPECT_EQ(point_in_box(x, y, b), 0) << x << "," << y;
}

TEST(Records, BoxInViewTakesEitherEdge) {
  reset_world_records();
  Vport.x = 100;
  EXPECT_EQ(box_in_view(Box{80, 0, 100, 10}), 1);   // right edge exactly on the left of the view
  EXPECT_EQ(box_in_view(Box{420, 0, 450, 10}), 1);  // left edge on the right of the view
  EXPECT_EQ(box_in_view(Box{421, 0, 450, 10}), 0);
  // With Vport.x at 100 and width 320, a box counts when its left or right edge lies from 100 to
  // 420 inclusive, so a box that spans the view counts as out.
  EXPECT_EQ(box_in_view(Box{50, 0, 500, 10}), 0);   // wider than the view, both edges outside
}

TEST(Records, ShotPoolsFillInOrderAndDropWhenFull) {
  reset_world_records();
  // Slots fill from index 0 upward, and each take returns 1.
  for (int16_t i = 0; i < STINGER_SLOTS; ++i) EXPECT_EQ(spawn_stinger(1, i, 0, 24, 0, -1), 1);
  // A full pool refuses the shot and returns 0.
  EXPECT_EQ(spawn_stinger(1, 99, 0, 24, 0, -1), 0);
  EXPECT_EQ(Stingers[7].x, 7);
  Stingers[0].kind = 0;
  // The freed slot 0 is the first one the next shot takes.
  EXPECT_EQ(spawn_stinger(1, 42, 5, 24, -23, -1), 1);
  EXPECT_EQ(Stingers[0].x, 42);
  EXPECT_EQ(Stingers[0].dy, -23);
  // The marker in life shows that clearing resets only the kind.
  PlantShots[3].life = 17;
  clear_plant_shots();
  clear_stingers();
  for (const Shot& s : Stingers) EXPECT_EQ(s.kind, 0);
  EXPECT_EQ(PlantShots[3].life, 17);  // clearing leaves life alone
}
