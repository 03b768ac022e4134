#include <algorithm>

#include "tests/world_fixture.h"

using namespace world_test;

namespace {

class Buds_ : public WorldTest {};

// One tick of spring-back on one axis: 2 pixels toward the base, never past it.
int16_t spring(int v, int base) {
  if (v > base) v -= std::min(2, v - base);
  if (v < base) v += std::min(2, base - v);
  return static_cast<int16_t>(v);
}

// A 32x32 bud at (400, 200) has the hit box (390, 188)-(410, 212), edges excluded.
TEST_F(Buds_, StingerMustBeInsideTheHitBox) {
  struct Case {
    int16_t x, y;
    bool hit;
  };
  const Case cases[] = {{391, 200, true},  {390, 200, false}, {409, 200, true},  {410, 200, false},
                        {400, 189, true},  {400, 188, false}, {400, 211, true},  {400, 212, false}};
  for (const Case& c : cases) {
    SetUp();
    set_buds({planted(BUD_POLLEN_25, 400, 200)});
    Vport.x = 200;  // keeps a missing stinger in view
    spawn_stinger(1, c.x, c.y, 0, 0, -1);
    update_world();
    EXPECT_EQ(Stingers[0].kind, c.hit ? 0 : 1) << c.x << "," << c.y;
    EXPECT_EQ(Buds[0].burst, c.hit ? 0 : 20) << c.x << "," << c.y;
    EXPECT_EQ(effect_count(0), c.hit ? 1 : 0) << c.x << "," << c.y;
  }
}

TEST_F(Buds_, KnockMovesOnlyABudNearItsBase) {
  struct Case {
    int16_t kind, off_x, off_y, dy;
    bool moved;
  };
  const Case cases[] = {
      {BUD_POLLEN_25, 39, 0, 0, true},   {BUD_POLLEN_25, 40, 0, 0, false}, {BUD_POLLEN_25, 0, -40, 0, false},
      {BUD_POLLEN_25, 0, 39, 30, true},  {BUD_SNAPPER, 39, 0, -23, true},  {BUD_SNAPPER, 40, 0, 0, false},
  };
  for (const Case& c : cases) {
    SetUp();
    Bud b = planted(c.kind, 400, 200);
    b.x = static_cast<int16_t>(b.x + c.off_x);
    b.y = static_cast<int16_t>(b.y + c.off_y);
    b.burst = 10;  // no lunge this tick
    set_buds({b});
    spawn_stinger(1, b.x, b.y, 24, c.dy, -1);
    update_world();
    const int x = b.x + (c.moved ? 24 : 0), y = b.y + (c.moved ? c.dy : 0);
    EXPECT_EQ(Buds[0].x, spring(x, 400)) << c.kind << " " << c.off_x << " " << c.off_y;
    EXPECT_EQ(Buds[0].y, spring(y, 200)) << c.kind << " " << c.off_x << " " << c.off_y;
    EXPECT_EQ(Buds[0].sway, 11);  // 24 / 2, less one for the untouched bud
    if (c.kind == BUD_SNAPPER) {
      EXPECT_EQ(Buds[0].mode, 10);  // released even when too far to move
    }
  }
}

TEST_F(Buds_, SnapperLungesOnlyWhenCloseAndNearItsPlanting) {
  struct Case {
    int16_t ahead_of_bee, stray;
    bool moves;
    int16_t want_mode;
  };
  const Case cases[] = {
      {159, 0, true, 12}, {160, 0, false, 12}, {100, 139, true, 12},
      {100, 140, false, 0},  // released, and being at its base re-armed in the same tick
  };
  for (const Case& c : cases) {
    SetUp();
    Bud b = planted(BUD_SNAPPER, 400, 200);
    b.start_x = static_cast<int16_t>(400 - c.stray);
    set_buds({b});
    Vport.x = 200;
    Bug.x = static_cast<int16_t>(400 - c.ahead_of_bee);
    Bug.y = 150;
    update_world();
    EXPECT_EQ(Buds[0].x, c.moves ? 392 : 400) << c.ahead_of_bee << " " << c.stray;
    EXPECT_EQ(Buds[0].y, c.moves ? 192 : 200) << c.ahead_of_bee << " " << c.stray;
    EXPECT_EQ(Buds[0].mode, c.want_mode) << c.ahead_of_bee << " " << c.stray;
  }
}

// A wide snapper (120x40) so the head and the centre fit in its box together:
// at (400, 200) the box is (346, 184)-(454, 216).
TEST_F(Buds_, SnapperCatchesOnlyWithTheCentre) {
  struct Case {
    int16_t bug_x, bug_y, base_off;
    int16_t want_state;
  };
  const Case cases[] = {
      {380, 205, 20, STATE_PLAY},         // head and centre inside: the head counts, no catch
      {460, 170, 20, STATE_PLAY},         // tail only
      {420, 205, 20, STATE_TRAPPED},      // centre only
      {420, 205, 0, STATE_GARDEN_MENU},   // centre only, snapper at home: dragged home
  };
  for (const Case& c : cases) {
    SetUp();
    resize_sprite(BUD_SNAPPER, 120, 40);
    Bud b = planted(BUD_SNAPPER, 400, 200);
    b.base_x = static_cast<int16_t>(400 + c.base_off);
    b.base_y = static_cast<int16_t>(200 + c.base_off);
    b.burst = 10;
    set_buds({b});
    Bug.x = c.bug_x;
    Bug.y = c.bug_y;
    Vport.x = 300;
    update_world();
    EXPECT_EQ(GameState, c.want_state) << c.bug_x << "," << c.bug_y;
    EXPECT_EQ(Bug.lives, c.want_state == STATE_GARDEN_MENU ? 0 : 5);
    if (c.want_state == STATE_TRAPPED) {
      EXPECT_EQ(Buds[0].x, 402);
      EXPECT_EQ(Buds[0].y, 202);
      EXPECT_EQ(Bug.x, 408);
      EXPECT_EQ(Bug.y, 195);
      EXPECT_EQ(Bug.state, BUG_CAUGHT);
      EXPECT_EQ(Bug.mood, 15);
      EXPECT_EQ(Buds[0].mode, 10);
      EXPECT_EQ(Buds[0].burst, 20);
    }
  }
}

TEST_F(Buds_, CaughtBeeIsDraggedToTheSnapperHomeAndDies) {
  resize_sprite(BUD_SNAPPER, 120, 40);
  Bud b = planted(BUD_SNAPPER, 400, 200);
  b.base_x = 420;
  b.base_y = 220;
  b.burst = 10;
  set_buds({b});
  Bug.x = 420;
  Bug.y = 205;
  Vport.x = 300;
  ticks(10);
  EXPECT_EQ(GameState, STATE_TRAPPED);
  EXPECT_EQ(Buds[0].x, 420);
  EXPECT_EQ(Bug.x, 426);
  EXPECT_EQ(Vport.x, 300);  // held: no scrolling
  ticks(1);
  EXPECT_EQ(GameState, STATE_GARDEN_MENU);
  EXPECT_EQ(Bug.lives, 0);
}

// An upward stinger knocks a snapper 23 pixels up, an odd distance from its
// base. It must still come to rest on its base and re-arm, and a bee it
// catches on the way back, or after, is dragged home within a few ticks.
TEST_F(Buds_, SnapperKnockedAnOddDistanceStillDragsTheBeeHome) {
  // Ticks between the knock and the bee flying into the snapper.
  for (int wait : {0, 1, 5, 10, 11, 12, 19, 40}) {
    SetUp();
    resize_sprite(BUD_SNAPPER, 120, 40);
    Bud b = planted(BUD_SNAPPER, 400, 200);
    b.burst = 10;  // no lunge in the knock's tick
    set_buds({b});
    Bug.x = 160;  // too far left to be lunged at
    Bug.y = 120;
    spawn_stinger(1, 400, 200, 24, -23, -1);
    update_world();
    ASSERT_EQ(Buds[0].mode, 10) << wait;
    ASSERT_EQ(Buds[0].y, 179) << wait;  // knocked to 177, one spring step back
    for (int i = 0; i < wait; ++i) {
      Bug.x = 160;  // kept away while the snapper springs back
      Bug.y = 120;
      update_world();
    }
    if (wait >= 20) {
      // Home again: exactly on its base, and armed once its burst has run out.
      EXPECT_EQ(Buds[0].x, 400) << wait;
      EXPECT_EQ(Buds[0].y, 200) << wait;
      EXPECT_EQ(Buds[0].mode, 0) << wait;
    }
    // The bee's centre in the snapper's box, its head and tail outside it.
    Bug.x = static_cast<int16_t>(Buds[0].x + 20);
    Bug.y = static_cast<int16_t>(Buds[0].y + 5);
    int n = 0;
    for (; n < 500 && GameState != STATE_GARDEN_MENU; ++n) update_world();
    EXPECT_EQ(GameState, STATE_GARDEN_MENU) << wait;
    EXPECT_EQ(Bug.lives, 0) << wait;
    EXPECT_LE(n, 14) << wait;  // 2 pixels a tick over at most 24 pixels
    EXPECT_EQ(Buds[0].x, 400) << wait;
    EXPECT_EQ(Buds[0].y, 200) << wait;
  }
}

// Every spring-back step comes to rest on the base, from either side, on
// either axis and from any distance the knocks and pushes can leave.
TEST_F(Buds_, SpringBackRestsExactlyOnTheBase) {
  for (int off = -41; off <= 41; ++off) {
    SetUp();
    Bud b = planted(BUD_POLLEN_25, 400, 200);
    b.x = static_cast<int16_t>(400 + off);
    b.y = static_cast<int16_t>(200 - off);
    set_buds({b});
    Bug.x = 100;  // nowhere near
    ticks(25);
    EXPECT_EQ(Buds[0].x, 400) << off;
    EXPECT_EQ(Buds[0].y, 200) << off;
  }
}

TEST_F(Buds_, OnlyTheFirstOfTwoSnappersCatches) {
  resize_sprite(BUD_SNAPPER, 120, 40);
  Bud first = planted(BUD_SNAPPER, 400, 200);
  first.base_x = 420;
  first.base_y = 220;
  first.burst = 10;
  Bud second = planted(BUD_SNAPPER, 380, 200);  // at home: a catch here would kill
  second.burst = 10;
  set_buds({first, second});
  Bug.x = 420;
  Bug.y = 205;
  Vport.x = 300;
  update_world();
  EXPECT_EQ(GameState, STATE_TRAPPED);
  EXPECT_EQ(Bug.lives, 5);
  EXPECT_EQ(Buds[0].mode, 10);
  EXPECT_EQ(Buds[1].mode, 12);
}

TEST_F(Buds_, PlantsStingEveryTickOfContact) {
  Bud shooter = planted(BUD_SHOOTER, 400, 200);
  shooter.burst = 10;
  set_buds({shooter});
  Bug.x = 400;
  Bug.y = 200;
  Vport.x = 300;
  ticks(3);
  EXPECT_EQ(Bug.lives, 2);
  EXPECT_EQ(Bug.mood, 2);
  EXPECT_EQ(effect_count(3), 3);
}

TEST_F(Buds_, DropperAtTheTopNeverFiresNorStings) {
  struct Case {
    int16_t y;
    bool active;
  };
  for (const Case& c : {Case{0, false}, Case{-4, false}, Case{50, true}}) {
    SetUp();
    set_buds({planted(BUD_DROPPER, 400, c.y)});
    Bug.x = 400;
    Bug.y = static_cast<int16_t>(c.y + 5);
    Vport.x = 300;
    update_world();
    EXPECT_EQ(Bug.lives, c.active ? 4 : 5) << c.y;
    EXPECT_EQ(shots_in_use(PlantShots, PLANT_SHOT_SLOTS), c.active ? 1 : 0) << c.y;
    EXPECT_GE(Buds[0].timer, 9) << c.y;  // the fire delay is re-rolled either way
    EXPECT_LE(Buds[0].timer, 36) << c.y;
  }
}

TEST_F(Buds_, ActiveRangeAroundTheView) {
  struct Case {
    int16_t x;
    bool fires;
  };
  for (const Case& c : {Case{861, true}, Case{860, false}, Case{1639, true}, Case{1640, false}}) {
    SetUp();
    Clock = 9;
    set_buds({planted(BUD_PUFFER, c.x, 200)});
    Vport.x = 1000;
    Bug.x = 1160;
    update_world();
    EXPECT_EQ(shots_in_use(PlantShots, PLANT_SHOT_SLOTS), c.fires ? 1 : 0) << c.x;
  }
  Bud snapper = planted(BUD_SNAPPER, 790, 200);
  snapper.x = 830;
  snapper.y = 150;
  set_buds({snapper});
  update_world();
  EXPECT_EQ(Buds[0].x, 790);  // out of range: straight back home
  EXPECT_EQ(Buds[0].y, 200);
}

TEST_F(Buds_, SippingPollen) {
  struct Case {
    int16_t kind, lives, want_lives, want_score;
  };
  for (const Case& c : {Case{BUD_POLLEN_25, 5, 5, 25}, Case{BUD_POLLEN_50, 2, 3, 50}}) {
    SetUp();
    set_buds({planted(c.kind, 212, 200)});  // under the tongue at x 160 + 52
    Bug.state = BUG_SIPPING;
    Bug.lives = c.lives;
    high_run = 100;
    update_world();
    EXPECT_EQ(Bug.lives, c.want_lives);
    EXPECT_EQ(Bug.score, c.want_score);
    EXPECT_EQ(Bug.percent, 1);
    EXPECT_EQ(Bug.reach, 200 - 120 - 6);
    EXPECT_EQ(Bug.mood, 11);
    EXPECT_EQ(Bug.timer, 9);
    EXPECT_EQ(Buds[0].pollen, 0);
    EXPECT_EQ(Buds[0].timer, 36);
    EXPECT_EQ(high_run, 0);
    ticks(1);  // nothing more to be had
    EXPECT_EQ(Bug.score, c.want_score);
    EXPECT_EQ(Bug.percent, 1);
    EXPECT_EQ(effect_count(4), 1);
  }
}

TEST_F(Buds_, TongueStopsAtTheFirstBudUnderIt) {
  struct Case {
    int16_t mood, want_lives;
  };
  for (const Case& c : {Case{2, 5}, Case{0, 4}}) {
    SetUp();
    Bud shooter = planted(BUD_SHOOTER, 212, 200);
    shooter.burst = 10;
    set_buds({shooter, planted(BUD_POLLEN_25, 214, 180)});
    Bug.state = BUG_SIPPING;
    Bug.mood = c.mood;
    update_world();
    EXPECT_EQ(Bug.lives, c.want_lives) << c.mood;
    EXPECT_EQ(Bug.mood, 2);
    EXPECT_EQ(Buds[1].pollen, 25);  // the search ended at the shooter
    EXPECT_EQ(Bug.reach, 200 - 120 - 6);
  }
  set_buds({planted(BUD_POLLEN_25, 400, 200)});  // nothing under the tongue
  update_world();
  EXPECT_EQ(Bug.reach, 240 - 120 - 6);
}

}  // namespace
