// The two rule sets from the same start: ORIGINAL as designed, GENTLE costing
// one life per mistake with a safe time after it.
#include <functional>
#include <string>

#include "tests/world_fixture.h"

using namespace world_test;

namespace {

class Rules_ : public WorldTest {};

struct Outcome {
  int16_t lives, game_state, bug_state;
};

// The bee rests at (420, 120) in a view from 300 unless a case moves it.
struct Case {
  std::string name;
  std::function<void()> start;
  int ticks;
  Outcome original, gentle;
};

void bee_at(int16_t x, int16_t y) {
  Bug.x = x;
  Bug.y = y;
  Vport.x = wrap16(x - 120);
}

// A wide shooter that never fires: a bee resting on it stays in contact
// even while its pushes move it aside.
void bee_on_a_shooter() {
  resize_sprite(BUD_SHOOTER, 120, 40);
  Bud b = planted(BUD_SHOOTER, 420, 120);
  b.timer = 1000;
  set_buds({b});
  bee_at(420, 120);
  Bug.dir = DIR_LEFT;
  speed = 3;  // against the scroll: the bee stays put
}

// Spider home at x 600, the spider already dropping onto a bee below her.
void spider_dropping() {
  set_buds({planted(BUD_SPIDER_HOME, 600, 60)});
  Spider.home_x = 596;
  reset_spider();
  Spider.state = SPIDER_DROPPING;
  Spider.timer = -1;
  Spider.x = 500;
  Spider.y = 110;  // lands this tick
  Bug.state = BUG_HELD;
  bee_at(480, 150);
}

const Case CASES[] = {
    // Holding still on a bud: every tick of contact stings, or only the first.
    {"resting on a shooter", bee_on_a_shooter, 6, {0, STATE_OUT_OF_LIVES, BUG_DYING}, {4, STATE_PLAY, BUG_FLYING}},
    // The tongue held on a plant stings each time the stung look wears off.
    {"tongue on a shooter",
     [] {
       Bud b = planted(BUD_SHOOTER, 472, 200);
       b.timer = 1000;
       set_buds({b});
       bee_at(420, 120);
       Bug.state = BUG_SIPPING;
       Bug.dir = DIR_LEFT;
       speed = 3;
     },
     20, {1, STATE_PLAY, BUG_SIPPING}, {4, STATE_PLAY, BUG_SIPPING}},
    // A drop appears 20 left of and 14 below its dropper, here on the bee.
    {"a drop appears on the bee",
     [] {
       Bud b = planted(BUD_DROPPER, 440, 106);
       b.timer = 0;  // fires this tick
       set_buds({b});
       bee_at(420, 120);
     },
     1, {4, STATE_PLAY, BUG_FLYING}, {5, STATE_PLAY, BUG_FLYING}},
    {"the drop has been seen a tick",
     [] {
       Bud b = planted(BUD_DROPPER, 440, 106);
       b.timer = 0;
       set_buds({b});
       bee_at(420, 120);
     },
     2, {4, STATE_PLAY, BUG_FLYING}, {4, STATE_PLAY, BUG_FLYING}},
    // A snapper at home catches the bee: dragged home is all lives at once.
    {"caught by a snapper at home",
     [] {
       Bud b = planted(BUD_SNAPPER, 420, 120);
       b.burst = 10;  // no lunge
       set_buds({b});
       bee_at(420, 120);
     },
     20, {0, STATE_GARDEN_MENU, BUG_CAUGHT}, {4, STATE_PLAY, BUG_FLYING}},
    {"the spider drops on the bee", spider_dropping, 20, {0, STATE_OUT_OF_LIVES, BUG_DYING},
     {4, STATE_PLAY, BUG_FLYING}},
    {"out over the top",
     [] {
       bee_at(420, 6);
       Bug.dir = DIR_UP;
       speed = 10;
     },
     1, {5, STATE_BLOWN_AWAY, BUG_DYING}, {4, STATE_PLAY, BUG_FLYING}},
    {"blown away along the top",
     [] {
       bee_at(420, 50);
       Bug.dir = DIR_RIGHT;
       speed = 10;
       high_run = 635;
     },
     1, {5, STATE_BLOWN_AWAY, BUG_DYING}, {4, STATE_PLAY, BUG_FLYING}},
    // The last life ends a run under either rules.
    {"last life to a shooter",
     [] {
       bee_on_a_shooter();
       Bug.lives = 1;
     },
     80, {0, STATE_GARDEN_MENU, BUG_DYING}, {0, STATE_GARDEN_MENU, BUG_DYING}},
};

TEST_F(Rules_, EachMistakeCostsOneLifeOnlyUnderGentle) {
  for (const Case& c : CASES) {
    for (int16_t rules : {RULES_ORIGINAL, RULES_GENTLE}) {
      SetUp();
      Rules = rules;
      c.start();
      for (int i = 0; i < c.ticks && GameState != STATE_GARDEN_MENU; ++i) update_world();
      const Outcome& want = rules == RULES_GENTLE ? c.gentle : c.original;
      const std::string where = c.name + (rules == RULES_GENTLE ? " gentle" : " original");
      EXPECT_EQ(Bug.lives, want.lives) << where;
      EXPECT_EQ(GameState, want.game_state) << where;
      EXPECT_EQ(Bug.state, want.bug_state) << where;
      EXPECT_EQ(safe_ticks > 0, rules == RULES_GENTLE && want.lives != 5 && want.lives != 0) << where;
    }
  }
}

// Lives against ticks for a bee held on a shooter: the first tick costs one,
// the next 27 nothing, the one after that one more.
TEST_F(Rules_, SafeTimeLastsTwentySevenTicks) {
  Rules = RULES_GENTLE;
  bee_on_a_shooter();
  update_world();
  EXPECT_EQ(Bug.lives, 4);
  EXPECT_EQ(safe_ticks, SAFE_TICKS);
  ticks(SAFE_TICKS);
  EXPECT_EQ(Bug.lives, 4);
  EXPECT_EQ(safe_ticks, 0);
  ticks(1);
  EXPECT_EQ(Bug.lives, 3);
}

// Where GENTLE puts the bee back, and that what hit it lets it go.
TEST_F(Rules_, GentlePutsTheBeeWhereItCanGoOn) {
  Rules = RULES_GENTLE;
  spider_dropping();
  update_world();
  EXPECT_EQ(Bug.x, 500 - 160);
  EXPECT_EQ(Bug.y, 120);
  EXPECT_EQ(Bug.x - Vport.x, 100);
  EXPECT_EQ(Spider.state, SPIDER_GOING_HOME);
  ticks(SAFE_TICKS + 20);  // out of her reach, and she stays home
  EXPECT_EQ(Bug.lives, 4);
  EXPECT_EQ(Bug.state, BUG_FLYING);

  SetUp();
  Rules = RULES_GENTLE;
  spider_dropping();
  update_world();
  bee_at(520, 150);  // straight back under her in the safe time
  update_world();
  EXPECT_EQ(Bug.state, BUG_FLYING);

  SetUp();
  Rules = RULES_GENTLE;
  bee_at(420, 6);
  Bug.dir = DIR_UP;
  speed = 10;
  update_world();
  EXPECT_EQ(Bug.y, 80);  // below the band where the wind builds
  EXPECT_EQ(high_run, 0);
  EXPECT_EQ(effect_count(EFFECT_WHOOSH), 1);
  ticks(9);  // climbing on in the safe time: held at the top edge
  EXPECT_EQ(Bug.lives, 4);
  EXPECT_EQ(Bug.y, 0);
  EXPECT_EQ(GameState, STATE_PLAY);

  SetUp();
  Rules = RULES_GENTLE;
  Bud s = planted(BUD_SNAPPER, 420, 120);
  s.burst = 10;
  set_buds({s});
  bee_at(420, 120);
  update_world();
  EXPECT_EQ(Buds[0].mode, BUD_RELEASED);
  EXPECT_EQ(Bug.x, 423);  // let go where it was caught, and carried by the view
  // Held by the original rules when the player chose the gentle ones: let go too.
  Buds[0].mode = BUD_ARMED;
  Bug.state = BUG_CAUGHT;
  safe_ticks = 0;
  bee_at(420, 120);
  update_world();
  EXPECT_EQ(Bug.state, BUG_FLYING);
  EXPECT_EQ(Bug.lives, 3);
}

// What hit the bee is noted for the drawing under both rule sets.
TEST_F(Rules_, LastHitNamesWhatTookTheLife) {
  struct HitCase {
    const Case* start;
    int ticks;
    int16_t what;
  };
  const HitCase cases[] = {{&CASES[0], 1, HIT_BUD}, {&CASES[2], 1, HIT_SHOT}, {&CASES[4], 1, HIT_BUD},
                           {&CASES[5], 1, HIT_SPIDER}, {&CASES[6], 1, HIT_WIND}};
  for (const HitCase& h : cases) {
    for (int16_t rules : {RULES_ORIGINAL, RULES_GENTLE}) {
      if (h.what == HIT_SHOT && rules == RULES_GENTLE) continue;  // no hit on that tick
      SetUp();
      Rules = rules;
      h.start->start();
      ticks(h.ticks);
      EXPECT_EQ(LastHit.what, h.what) << h.start->name << " " << rules;
      EXPECT_EQ(LastHit.ticks, HIT_SHOWN_TICKS) << h.start->name << " " << rules;
    }
  }
  SetUp();
  CASES[2].start();
  update_world();
  EXPECT_EQ(LastHit.kind, BUD_DROPPER);
  EXPECT_EQ(LastHit.x, 420);
  EXPECT_EQ(LastHit.y, 120);
  ticks(HIT_SHOWN_TICKS);
  EXPECT_EQ(LastHit.ticks, 0);
}

}  // namespace
