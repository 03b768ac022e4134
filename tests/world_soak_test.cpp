// Many thousands of ticks of random play over fresh and mixed gardens, run
// the way the frame loop and the menus drive the world, checking that the
// world stays within its bounds (the sanitizers catch the rest).
#include <cstdlib>
#include <map>

#include "tests/world_fixture.h"

using namespace world_test;

namespace {

constexpr int FLOWERS = 160;
constexpr int SPIDER_COLUMN = 145;  // clear of every checkpoint's pollen columns

void plant_synthetic_garden() {
  set_flowerbed(FLOWERS);
  Garden = GardenRecord{FLOWERS * 64, 240, 64, 0, 0, 0};
  const int16_t kinds[] = {0, BUD_SHOOTER, BUD_POLLEN_25, BUD_DROPPER, 0, BUD_PUFFER, BUD_POLLEN_50, BUD_SNAPPER};
  for (int i = 0; i < FLOWERS; ++i) {
    Flower& f = Flowerbed[i];
    f.bud_sprite = kinds[i % 8];
    f.bud_y = static_cast<int16_t>(240 - 16 * (3 + i % 5));
    f.top = 180;
  }
  Flowerbed[30].bud_y = 0;   // a dropper that can never fire
  Flowerbed[61].bud_y = -8;  // a puffer whose shots never expire
  Flowerbed[SPIDER_COLUMN].bud_sprite = BUD_SPIDER_HOME;
  Flowerbed[SPIDER_COLUMN].bud_y = 60;
}

// Every other garden plays as if loaded near its end with the spider
// already brought down, so the run also meets the homecoming.
bool web_broken = false;

void maybe_break_web() {
  if (!web_broken) return;
  if (Bug.x < 8824) {
    Bug.x = 8900;
    respawn_bee();
  }
  for (WebStrand& w : Web) w.hits = 5;
  Spider.state = SPIDER_FALLING;
  Spider.timer = -1;
}

// Snappers left one pixel off their bases and released, as an upward stinger
// leaves them and as a saved garden may hold them.
void unsettle_snappers() {
  for (int i = 0; i < bud_count; ++i) {
    Bud& b = Buds[i];
    if (b.kind != BUD_SNAPPER) continue;
    b.y = static_cast<int16_t>(b.base_y + 1);
    b.mode = 10;
  }
}

void continue_play() {
  GameState = STATE_PLAY;
  if (Bug.lives == 0) {
    respawn_bee();
    reset_spider();
    maybe_break_web();
  }
}

// Controls held for a few ticks at a time, mostly flying right. In some
// gardens the player lets go of everything once caught, as a player who
// waits for the snapper to drag the bee home would.
bool hands_off_when_caught = false;

void random_controls() {
  if (hands_off_when_caught && Bug.state == BUG_CAUGHT) {
    Bug.dir = 0;
    return;
  }
  static const int16_t SPEEDS[] = {0, 4, 8, 12};
  static const int16_t ACTIONS[] = {BUG_FLYING, BUG_FIRE_AHEAD, BUG_FIRE_UP, BUG_FIRE_DOWN, BUG_SIPPING};
  if (std::rand() % 6 != 0) return;
  Bug.dir = static_cast<uint16_t>(std::rand() % 16);
  if (std::rand() % 3 == 0) Bug.dir = static_cast<uint16_t>((Bug.dir & ~DIR_LEFT) | DIR_RIGHT);
  speed = SPEEDS[std::rand() % 4];
  const bool held = Bug.state == BUG_DYING || Bug.state == BUG_HELD;
  if (!held) Bug.state = ACTIONS[std::rand() % 5];
}

void check_invariants(int pollen_buds) {
  ASSERT_GE(Bug.lives, 0);
  ASSERT_LE(Bug.lives, 5);
  ASSERT_LE(Bug.percent, pollen_buds);
  for (const Shot& s : Stingers) ASSERT_TRUE(s.kind == 0 || s.kind == 1) << s.kind;
  for (const Shot& s : PlantShots)
    ASSERT_TRUE(s.kind == 0 || s.kind == BUD_SHOOTER || s.kind == BUD_DROPPER || s.kind == BUD_PUFFER) << s.kind;
  for (int i = 0; i < bud_count; ++i) {
    ASSERT_GE(Buds[i].sway, 0);
    ASSERT_LE(Buds[i].sway, 40);
  }
  for (const WebStrand& w : Web) ASSERT_TRUE(w.hits >= 0 && w.hits <= 5);
  ASSERT_TRUE(Spider.frame == 0 || Spider.frame == 1);
}

int count_pollen() {
  int n = 0;
  for (int i = 0; i < bud_count; ++i) n += Buds[i].kind == BUD_POLLEN_25 || Buds[i].kind == BUD_POLLEN_50;
  return n;
}

class Soak : public WorldTest {};

TEST_F(Soak, RandomPlayKeepsTheWorldInBounds) {
  plant_synthetic_garden();
  std::map<int, int> reached;  // GameState -> how often play arrived there
  int dragged_home = 0;
  // The last four gardens are played under the gentle rules.
  for (int garden = 1; garden <= 16; ++garden) {
    Rules = garden > 12 ? RULES_GENTLE : RULES_ORIGINAL;
    std::srand(static_cast<unsigned>(garden));
    seed_random(static_cast<unsigned>(garden));
    if (garden % 3 == 0) spring_mix();  // mixes compound, as in the game
    web_broken = garden % 2 == 0;
    hands_off_when_caught = garden % 4 < 2;
    start_fresh_garden();
    maybe_break_web();
    if (hands_off_when_caught) unsettle_snappers();
    const int pollen = count_pollen();
    int16_t last_state = GameState;
    int caught_for = 0;  // ticks the bee has been held by a snapper without a break
    for (int tick = 0; tick < 4000; ++tick) {
      const int16_t lives_before = Bug.lives;
      ++Clock;
      random_controls();
      switch (GameState) {
        case STATE_HOMECOMING: fly_home(); break;
        case STATE_RESULTS:
          start_fresh_garden();
          maybe_break_web();
          break;
        case STATE_GARDEN_MENU: continue_play(); break;
        default: update_world(); break;
      }
      if (GameState != last_state) ++reached[GameState];
      if (GameState == STATE_GARDEN_MENU && last_state != STATE_GARDEN_MENU && Bug.state == BUG_CAUGHT) ++dragged_home;
      last_state = GameState;
      const bool pausable = GameState == STATE_PLAY || GameState == STATE_TRAPPED;
      if (pausable && std::rand() % 700 == 0) continue_play();  // a pause and back
      check_invariants(pollen);
      if (HasFatalFailure()) return;
      if (Rules == RULES_GENTLE) {
        ASSERT_GE(Bug.lives, lives_before - 1) << "garden " << garden << " tick " << tick;
        ASSERT_NE(GameState, STATE_TRAPPED) << "garden " << garden << " tick " << tick;
        ASSERT_NE(GameState, STATE_BLOWN_AWAY) << "garden " << garden << " tick " << tick;
      }
      // Every catch ends: the bee is dragged home or let go.
      caught_for = Bug.state == BUG_CAUGHT ? caught_for + 1 : 0;
      ASSERT_LE(caught_for, 2000) << "garden " << garden << " tick " << tick << ": trapped for good";
    }
  }
  // The run has to have met the interesting endings to prove anything.
  for (int16_t s : std::initializer_list<int16_t>{STATE_HOMECOMING, STATE_RESULTS, STATE_GARDEN_MENU, STATE_TRAPPED, STATE_OUT_OF_LIVES,
                    STATE_BLOWN_AWAY})
    EXPECT_GT(reached[s], 0) << "state " << s << " never reached";
  EXPECT_GT(dragged_home, 0) << "no catch ever ended with the bee dragged home";
}

}  // namespace
