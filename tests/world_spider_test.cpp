#include "tests/world_fixture.h"

using namespace world_test;

namespace {

// The spider-home bud at x 600 (second in the array), the spider at home at
// (596, 10) and in view; the bee at the left of the view and above the spider.
class SpiderWeb : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    set_buds({planted(BUD_POLLEN_25, 100, 200), planted(BUD_SPIDER_HOME, 600, 60)});
    Spider.home_x = 596;
    reset_spider();
    Vport.x = 400;
    Bug.x = 410;
    Bug.y = 5;
  }
};

TEST_F(SpiderWeb, HuntStartsWhenTheFirstTimerRunsOut) {
  ticks(35);
  EXPECT_EQ(Spider.state, SPIDER_GOING_HOME);
  EXPECT_EQ(Spider.timer, 1);
  ticks(1);
  EXPECT_EQ(Spider.state, SPIDER_HUNTING);
  EXPECT_GE(Spider.timer, 19);
  EXPECT_LE(Spider.timer, 36);
}

TEST_F(SpiderWeb, SpiderOnlyActsInsideTheView) {
  struct Case {
    int16_t offset, want_x, want_timer;
  };
  for (const Case& c : {Case{0, 400, 36}, Case{1, 405, 35}, Case{320, 720, 36}, Case{319, 715, 35}}) {
    SetUp();
    Spider.x = static_cast<int16_t>(Vport.x + c.offset);
    update_world();
    EXPECT_EQ(Spider.x, c.want_x) << c.offset;
    EXPECT_EQ(Spider.timer, c.want_timer) << c.offset;
  }
}

TEST_F(SpiderWeb, HuntingSpiderStaysWithin159OfHome) {
  struct Case {
    int16_t from_home, want_x;
  };
  for (const Case& c : {Case{156, 436}, Case{160, 436}}) {
    SetUp();
    Spider.state = SPIDER_HUNTING;
    Spider.timer = 100;
    Spider.step_delay = 1;
    Spider.x = static_cast<int16_t>(596 - c.from_home);
    Spider.burst_x = 300;  // a burst still shown walks with her
    update_world();
    EXPECT_EQ(Spider.x, c.want_x) << c.from_home;
    EXPECT_EQ(Spider.burst_x, 300 + c.want_x - (596 - c.from_home)) << c.from_home;
    EXPECT_EQ(Spider.step_delay, 2);
  }
}

TEST_F(SpiderWeb, StingerSendsAHuntingSpiderHome) {
  struct Case {
    int16_t x;
    bool hit;
  };
  // The hit box reaches 20 either side of her x, edges excluded.
  for (const Case& c : {Case{596, true}, Case{616, false}, Case{577, true}}) {
    SetUp();
    Spider.state = SPIDER_HUNTING;
    Spider.timer = 100;
    Spider.step_delay = 5;
    spawn_stinger(1, c.x, 20, 0, 0, -1);
    update_world();
    EXPECT_EQ(Spider.state, c.hit ? SPIDER_GOING_HOME : SPIDER_HUNTING) << c.x;
    if (c.hit) {
      EXPECT_GE(Spider.timer, 19);
      EXPECT_LE(Spider.timer, 36);
      EXPECT_EQ(Spider.burst, 1);
      EXPECT_EQ(Spider.burst_x, c.x);
      EXPECT_EQ(Stingers[0].kind, 1);  // flies on
      // The burst counts on to 10 and stops there, past the last frame drawn.
      clear_stingers();
      ticks(12);
      EXPECT_EQ(Spider.burst, 10);
    }
  }
}

TEST_F(SpiderWeb, GrabbedBeeIsHeldUntilTheSpiderDropsOnIt) {
  // She reaches a bee below her whose x is less than 36 to her left. The
  // last row's grab is followed to the end; her timer, about to run out,
  // must not send her hunting in the middle of the drop.
  struct Case {
    int16_t bug_x, bug_y;
    bool grabbed;
    int16_t want_vport_x;
  };
  for (const Case& c : {Case{570, 10, false, 413}, Case{560, 120, false, 403}, Case{570, 120, true, 400}}) {
    SetUp();
    Spider.timer = 3;
    Bug.x = c.bug_x;
    Bug.y = c.bug_y;
    update_world();
    EXPECT_EQ(Bug.state, c.grabbed ? BUG_HELD : BUG_FLYING) << c.bug_x << "," << c.bug_y;
    EXPECT_EQ(Vport.x, c.want_vport_x) << c.bug_x << "," << c.bug_y;
  }
  ticks(4);
  EXPECT_EQ(Spider.y, 90);
  EXPECT_EQ(Bug.x, 570);
  EXPECT_EQ(Bug.lives, 5);
  ticks(1);
  EXPECT_EQ(Spider.y, 96);
  EXPECT_EQ(Bug.lives, 0);
  EXPECT_EQ(Bug.state, BUG_DYING);
  int guard = 0;
  while (GameState != STATE_GARDEN_MENU && guard++ < 200) update_world();
  EXPECT_EQ(GameState, STATE_GARDEN_MENU);
}

TEST_F(SpiderWeb, DropFromCloseByKillsOnTheFirstTick) {
  Spider.state = SPIDER_DROPPING;
  Spider.timer = -1;
  Spider.x = 500;
  Spider.y = 120;
  Bug.state = BUG_HELD;
  Bug.x = 480;
  Bug.y = 150;
  update_world();
  EXPECT_EQ(Spider.y, 126);
  EXPECT_EQ(Spider.state, SPIDER_GOING_HOME);
  EXPECT_EQ(Spider.burst, 0);
  EXPECT_EQ(Spider.burst_y, 134);
  EXPECT_EQ(Bug.lives, 0);
  EXPECT_EQ(Bug.state, BUG_DYING);
}

// Strand 1's anchor sits at (600 + 28, 71).
TEST_F(SpiderWeb, StingerBreaksStrandsAtTheirAnchors) {
  struct Case {
    int16_t dx;
    int16_t want_hits;
  };
  for (const Case& c : {Case{3, 1}, Case{4, 0}, Case{-3, 1}, Case{-4, 0}}) {
    SetUp();
    spawn_stinger(1, static_cast<int16_t>(628 + c.dx), 71, 0, 0, -1);
    update_world();
    EXPECT_EQ(Web[0].hits, c.want_hits) << c.dx;
  }
}

TEST_F(SpiderWeb, LastStrandBrokenDropsTheSpider) {
  for (WebStrand& s : Web) s.hits = 4;
  spawn_stinger(1, 628, 71, 0, 0, -1);
  update_world();
  EXPECT_EQ(Web[0].hits, 5);
  EXPECT_EQ(Spider.state, SPIDER_GOING_HOME);  // five strands still hold
  clear_stingers();

  for (WebStrand& s : Web) s.hits = 5;
  Web[0].hits = 4;
  spawn_stinger(1, 628, 71, 0, 0, -1);
  update_world();
  EXPECT_EQ(Spider.state, SPIDER_FALLING);
  EXPECT_EQ(Spider.timer, -1);
  EXPECT_EQ(Spider.y, 14);
  ticks(60);
  EXPECT_EQ(Spider.state, SPIDER_FALLEN);
  EXPECT_EQ(Spider.y, 224);
}

// One tick of a spider that has fallen from her web: she lands at 224 the
// tick after a fall reaches it, then crawls left to 320 short of home.
TEST_F(SpiderWeb, FallenSpiderLandsThenCrawlsAway) {
  struct Case {
    int16_t state, x, y;
    int16_t want_state, want_x, want_y;
  };
  const Case cases[] = {
      {SPIDER_FALLING, 300, 216, SPIDER_FALLING, 300, 220},
      {SPIDER_FALLING, 300, 220, SPIDER_FALLING, 300, 224},
      {SPIDER_FALLING, 300, 224, SPIDER_FALLEN, 300, 224},
      {SPIDER_FALLEN, 280, 224, SPIDER_FALLEN, 276, 224},
      {SPIDER_FALLEN, 276, 224, SPIDER_FALLEN, 276, 224},
  };
  for (const Case& c : cases) {
    SetUp();
    Vport.x = 200;
    Bug.x = 210;
    Spider.state = c.state;
    Spider.timer = -1;
    Spider.x = c.x;
    Spider.y = c.y;
    update_world();
    EXPECT_EQ(Spider.state, c.want_state) << c.state << " " << c.x << "," << c.y;
    EXPECT_EQ(Spider.x, c.want_x) << c.state << " " << c.x << "," << c.y;
    EXPECT_EQ(Spider.y, c.want_y) << c.state << " " << c.x << "," << c.y;
  }
}

TEST_F(SpiderWeb, HomeBudFirstInTheArrayKeepsItsWeb) {
  set_buds({planted(BUD_SPIDER_HOME, 600, 60)});
  spawn_stinger(1, 628, 71, 0, 0, -1);
  update_world();
  EXPECT_EQ(Web[0].hits, 0);
}

}  // namespace
