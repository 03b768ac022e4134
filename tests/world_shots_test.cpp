#include "tests/world_fixture.h"

using namespace world_test;

namespace {

class Shots : public WorldTest {};

// A puffer's shot lives a quarter of the puffer's height in ticks.
TEST_F(Shots, PufferShotLifetimes) {
  struct Case {
    int16_t y;
    int freed_on;  // motion step that frees it; 0: never
  };
  for (const Case& c : {Case{40, 10}, Case{3, 1}, Case{-8, 0}}) {
    SetUp();
    set_buds({planted(BUD_PUFFER, 600, c.y)});
    Clock = 9;
    int freed_on = 0;
    for (int step = 1; step <= 100 && freed_on == 0; ++step) {
      update_world();
      Clock = 1;
      if (PlantShots[0].kind == 0) freed_on = step;
    }
    EXPECT_EQ(freed_on, c.freed_on) << c.y;
  }
}

// A dropper shot at (500, 100) moves to (500, 108) and is then cancelled by a
// stinger strictly inside (492, 100)-(516, 124).
TEST_F(Shots, StingerCancelsPlantShotsNearIt) {
  struct Case {
    int16_t kind, x, y, dx;
    bool cancels;
  };
  const Case cases[] = {
      {1, 493, 101, 0, true},  {1, 492, 110, 0, false}, {1, 515, 123, 0, true}, {1, 516, 110, 0, false},
      {1, 500, 100, 0, false}, {1, 500, 124, 0, false}, {0, 500, 110, 0, false},
      {1, 500, 110, 24, true},  // leaves the view this very tick, still cancels
  };
  for (const Case& c : cases) {
    SetUp();
    Vport.x = 200;
    Bug.x = 360;
    spawn_plant_shot(BUD_DROPPER, 500, 100, 0, 8, 24);
    Stingers[0] = Shot{-1, c.kind, c.x, c.y, c.dx, 0};
    update_world();
    EXPECT_EQ(PlantShots[0].kind, c.cancels ? 0 : BUD_DROPPER) << c.x << "," << c.y;
    if (c.dx) {
      EXPECT_EQ(Stingers[0].kind, 0);
    }
  }
}

// The bee's body is 40x30 around (Bug.x, Bug.y).
TEST_F(Shots, OneStingThenAShortGrace) {
  spawn_plant_shot(BUD_DROPPER, 160, 120, 0, 0, 50);
  spawn_plant_shot(BUD_DROPPER, 165, 120, 0, 0, 50);
  update_world();
  EXPECT_EQ(Bug.lives, 4);
  EXPECT_EQ(Bug.mood, 2);
  EXPECT_EQ(PlantShots[0].kind, 0);
  EXPECT_EQ(PlantShots[1].kind, BUD_DROPPER);
  EXPECT_EQ(effect_count(3), 1);
}

TEST_F(Shots, BeeAtTheLeftEdgeCannotBeShot) {
  struct Case {
    int16_t bug_x, want_lives;
  };
  for (const Case& c : {Case{20, 5}, Case{21, 4}}) {
    SetUp();
    Bug.x = c.bug_x;
    spawn_plant_shot(BUD_SHOOTER, c.bug_x, 120, 0, 0, 50);
    update_world();
    EXPECT_EQ(Bug.lives, c.want_lives) << c.bug_x;
  }
}

TEST_F(Shots, StingerLeavesJustPastTheRightEdge) {
  struct Case {
    int16_t x;
    bool in_flight;
  };
  for (const Case& c : {Case{296, true}, Case{297, false}}) {
    SetUp();
    spawn_stinger(1, c.x, 50, 24, 0, -1);
    update_world();
    EXPECT_EQ(Stingers[0].kind, c.in_flight ? 1 : 0) << c.x;
  }
}

}  // namespace
