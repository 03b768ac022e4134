/*
 * Drives the world one update_world tick at a time from the fixture's start: the bee at (160, 120)
 * with five lives and the spider out of reach. It checks steering, how the view scrolls, moods and
 * stinger firing. It also checks the blown-away, out-of-lives and homecoming sequences.
 * Table-driven tests call SetUp again for each case to reset the shared globals, and positions
 * after a tick include the scroll drift of 3 the examples show.
 */
#include "tests/world_fixture.h"

using namespace world_test;

namespace {

class Flight : public WorldTest {};

// At speed 12, 53 ticks build a run of 53 × 12 = 636 along the top and the bee is still in play.
// The 54th tick blows the bee away, clears the run and reports effect 5 once.
TEST_F(Flight, LongSidewaysRunAlongTheTopBlowsTheBeeAway) {
  Bug.y = 60;
  Bug.dir = DIR_RIGHT;
  speed = 12;
  ticks(53);
  EXPECT_EQ(high_run, 636);
  EXPECT_EQ(GameState, STATE_PLAY);
  ticks(1);
  EXPECT_EQ(GameState, STATE_BLOWN_AWAY);
  EXPECT_EQ(Bug.state, BUG_DYING);
  EXPECT_EQ(Bug.mood, 15);
  EXPECT_EQ(high_run, 0);
  EXPECT_EQ(effects, (std::vector<std::pair<int, int>>{{5, 0}}));
}

TEST_F(Flight, UpOrDownMovementRestartsTheRun) {
  struct Case {
    int16_t y;
    uint16_t turn;
    int16_t want;
  };
  // At y 60 a turn up or down after 40 ticks leaves the run at 1. At y 72, moving down, the run
  // reads 0.
  for (const Case& c : {Case{60, DIR_UP, 1}, Case{72, DIR_DOWN, 0}, Case{60, DIR_DOWN, 1}}) {
    SetUp();
    Bug.y = c.y;
    Bug.dir = DIR_RIGHT;
    speed = 12;
    ticks(40);
    Bug.dir = DIR_RIGHT | c.turn;
    ticks(1);
    EXPECT_EQ(high_run, c.want) << c.y;
  }
}

TEST_F(Flight, SteeringClampsAndTheTopEdge) {
  struct Case {
    int16_t x, y, speed;
    uint16_t dir;
    int16_t want_state, want_x, want_y;
  };
  // In case 1, 5 − 8 = −3 is above the top; the next tick moves the bee 16 right and 8 down to
  // (176, 13). In case 3, 215 + 12 = 227 is held at 220.
  const Case cases[] = {
      {160, 5, 8, DIR_UP, STATE_BLOWN_AWAY, 176, 13},  // next_y -3: gone at once, first drift of the sequence
      {10236, 150, 8, DIR_RIGHT, STATE_PLAY, 10079, 150},  // beyond the garden: x 0, then held by the view
      {160, 215, 12, DIR_DOWN, STATE_PLAY, 163, 220},  // floor at height - 20
  };
  for (const Case& c : cases) {
    SetUp();
    Bug.x = c.x;
    Bug.y = c.y;
    // The view starts 160 left of the bee, which is the fixture's usual screen offset.
    Vport.x = static_cast<int16_t>(c.x - 160);
    speed = c.speed;
    Bug.dir = c.dir;
    update_world();
    EXPECT_EQ(GameState, c.want_state) << c.x << "," << c.y;
    EXPECT_EQ(Bug.x, c.want_x) << c.x << "," << c.y;
    EXPECT_EQ(Bug.y, c.want_y) << c.x << "," << c.y;
  }
}

TEST_F(Flight, ViewFollowsTheBeeAndBacksOffOnlyWhenItMoves) {
  struct Case {
    int16_t speed, bug_x, want_vport;
  };
  // With Vport.x at 100 and speed 0, the view drifts 3 to 103, or jumps to 303 − 160 = 143 for a
  // bee at 300. With speed 8 a bee 30 in makes the view back off to 95, and one 40 in does not.
  for (const Case& c : {Case{0, 130, 103}, Case{8, 130, 95}, Case{8, 140, 103}, Case{0, 300, 143}}) {
    SetUp();
    Vport.x = 100;
    Bug.x = c.bug_x;
    speed = c.speed;
    update_world();
    EXPECT_EQ(Vport.x, c.want_vport) << c.speed << " " << c.bug_x;
    // The bee ends 3 further right or at the view's left edge, whichever is larger.
    EXPECT_EQ(Bug.x, std::max<int>(c.bug_x + 3, Vport.x));
  }
}

TEST_F(Flight, MoodShowsOneTickLessThanItsTimer) {
  struct Case {
    int16_t mood, want_after;
  };
  // With timer 7, five ticks bring the timer to 2 and keep the mood. The sixth brings it to 1 and
  // clears moods 2, 11 and 14, while 13 stays.
  for (const Case& c : {Case{2, 0}, Case{11, 0}, Case{14, 0}, Case{13, 13}}) {
    SetUp();
    Bug.mood = c.mood;
    Bug.timer = 7;
    ticks(5);
    EXPECT_EQ(Bug.mood, c.mood);
    EXPECT_EQ(Bug.timer, 2);
    ticks(1);
    EXPECT_EQ(Bug.mood, c.want_after) << c.mood;
    EXPECT_EQ(Bug.timer, 1);
  }
}

TEST_F(Flight, HeldOrCaughtBeeIsNotSteeredAndItsMoodWaits) {
  for (int16_t state : std::initializer_list<int16_t>{BUG_DYING, BUG_CAUGHT}) {
    SetUp();
    GameState = STATE_TRAPPED;  // no sequence: only steering is under test
    Bug.state = state;
    Bug.mood = 2;
    Bug.timer = 5;
    Bug.dir = DIR_RIGHT | DIR_DOWN;
    speed = 12;
    update_world();
    EXPECT_EQ(Bug.timer, 5) << state;
    EXPECT_EQ(Bug.y, 120) << state;
    EXPECT_EQ(Bug.x, 163) << state;  // only the scroll drift
  }
}

TEST_F(Flight, FiringPlacesOneStingerPerTick) {
  struct Case {
    int16_t state, x, y, dx, dy;
  };
  // Each firing state puts one stinger in slot 0 with dx 24 and dy 0, −23 or 30 for ahead, up or
  // down, with life −1, and it reports effect 2 once.
  for (const Case& c : {Case{BUG_FIRE_AHEAD, 248, 102, 24, 0}, Case{BUG_FIRE_UP, 241, 78, 24, -23},
                        Case{BUG_FIRE_DOWN, 236, 130, 24, 30}}) {
    SetUp();
    Bug.state = c.state;
    update_world();
    const Shot& s = Stingers[0];
    EXPECT_EQ(s.kind, 1);
    EXPECT_EQ(s.x, c.x);
    EXPECT_EQ(s.y, c.y);
    EXPECT_EQ(s.dx, c.dx);
    EXPECT_EQ(s.dy, c.dy);
    EXPECT_EQ(s.life, -1);
    EXPECT_EQ(effect_count(2), 1);
  }
}

TEST_F(Flight, FullStingerPoolFiresNothingAndStaysSilent) {
  // Filling all STINGER_SLOTS at x 10 leaves no free slot for the bee's shot.
  for (int i = 0; i < STINGER_SLOTS; ++i) spawn_stinger(1, 10, 300, 0, 0, -1);
  Bug.state = BUG_FIRE_AHEAD;
  update_world();
  EXPECT_EQ(effect_count(2), 0);
  // The refused shot overwrote no slot.
  for (const Shot& s : Stingers) EXPECT_EQ(s.x, 10);
}

TEST_F(Flight, BlownAwayBeeDriftsOffAndDies) {
  Bug.y = 5;
  Bug.dir = DIR_UP;
  speed = 8;
  ticks(10);
  EXPECT_EQ(GameState, STATE_BLOWN_AWAY);
  // In the sequence each tick moves the bee 16 right, so ten ticks give 160 + 10 × 16 = 320.
  EXPECT_EQ(Bug.x, 320);
  // The 11th tick takes all five lives, shows the garden menu and puts the bee at y 72.
  ticks(1);
  EXPECT_EQ(GameState, STATE_GARDEN_MENU);
  EXPECT_EQ(Bug.lives, 0);
  EXPECT_EQ(Bug.y, 72);
  EXPECT_EQ(Vport.x, 0);  // the view waits while the wind has the bee
}

TEST_F(Flight, DyingBeeFallsAndIsSweptOffTheLeft) {
  Bug.lives = 0;
  Bug.x = 200;
  Bug.y = 150;
  update_world();  // starts the sequence; this tick still scrolls once
  EXPECT_EQ(GameState, STATE_OUT_OF_LIVES);
  EXPECT_EQ(Bug.state, BUG_DYING);
  EXPECT_EQ(Sweeper.x, 320);
  // 200 + 3 − 160 = 43: the view has caught up with the drifted bee.
  EXPECT_EQ(Vport.x, 43);
  // The guard caps the wait at 200 ticks, so a sequence that never ends fails instead of hanging.
  int guard = 0;
  while (GameState == STATE_OUT_OF_LIVES && guard++ < 200) update_world();
  EXPECT_EQ(GameState, STATE_GARDEN_MENU);
  EXPECT_LE(Bug.x, Vport.x);
  EXPECT_EQ(Bug.y, 206);
}

TEST_F(Flight, SweeperPushesALowBeeUpToItsHeight) {
  struct Case {
    int16_t y;
    std::vector<int> want;
  };
  // The first tick does not push. A bee at 220 then rises 8 a tick to 204, and one at 216 stops
  // after one push at 208.
  for (const Case& c : {Case{220, {220, 212, 204, 204}}, Case{216, {216, 208, 208, 208}}}) {
    SetUp();
    GameState = STATE_OUT_OF_LIVES;
    Bug.state = BUG_DYING;
    Bug.x = 300;
    Bug.y = c.y;
    Sweeper.x = 308;
    std::vector<int> ys;
    for (int i = 0; i < 4; ++i) {
      update_world();
      ys.push_back(Bug.y);
    }
    EXPECT_EQ(ys, c.want);
    // The bee moves 6 left per tick, from 300 to 276 in four ticks.
    EXPECT_EQ(Bug.x, 276);
  }
}

TEST_F(Flight, PassingTheSpiderHomeCompletesTheGarden) {
  struct Case {
    int16_t bug_x;
    int16_t want_state;
  };
  // With the spider home at 1000, a bee at 1029 finishes the garden and a bee at 1028 does not.
  for (const Case& c : {Case{1029, STATE_HOMECOMING}, Case{1028, STATE_PLAY}}) {
    SetUp();
    Spider.home_x = 1000;
    Bug.x = c.bug_x;
    // Firing is set so the test can show that finishing places no stinger.
    Bug.state = BUG_FIRE_AHEAD;
    Vport.x = 900;
    update_world();
    EXPECT_EQ(GameState, c.want_state) << c.bug_x;
    EXPECT_EQ(garden_done, c.want_state == STATE_HOMECOMING ? 1 : 0);
    if (c.want_state == STATE_HOMECOMING) {
      EXPECT_EQ(Bug.timer, 72);
      EXPECT_EQ(Bug.state, BUG_FLYING);
      EXPECT_EQ(Stingers[0].kind, 0);  // no longer firing
    }
  }
}

TEST_F(Flight, FlightHomeLandsOnTheGoalThenShowsResults) {
  place_goal();
  // The landing point is the goal's corner plus the goal sprite's hot_left 12 and hot_top 20.
  const int tx = Goal.x + 12, ty = Goal.y + 20;
  GameState = STATE_HOMECOMING;
  Bug.timer = 72;
  Bug.x = 10100;
  Bug.y = 100;
  Vport.x = 9940;
  // After 71 calls the bee is exactly on the landing point with mood 13, and the view is at the
  // garden's right end, 10240 − 320.
  for (int i = 0; i < 71; ++i) fly_home();
  EXPECT_EQ(GameState, STATE_HOMECOMING);
  EXPECT_EQ(Bug.x, tx);
  EXPECT_EQ(Bug.y, ty);
  EXPECT_EQ(Bug.mood, 13);
  EXPECT_EQ(Vport.x, 10240 - 320);
  // The 72nd call shows the results and reports effect 4 with 5 repeats.
  fly_home();
  EXPECT_EQ(GameState, STATE_RESULTS);
  EXPECT_EQ(effects, (std::vector<std::pair<int, int>>{{4, 5}}));

  SetUp();
  GameState = STATE_HOMECOMING;
  // A timer already at 0 goes to the results on the first call.
  Bug.timer = 0;
  fly_home();
  EXPECT_EQ(GameState, STATE_RESULTS);
}

}  // namespace
