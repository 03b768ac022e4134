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
    update_world();
    EXPECT_EQ(Spider.x, c.want_x) << c.from_home;
    EXPECT_EQ(Spider.step_delay, 2);
  }
}

TEST_F(SpiderWeb, StingerSendsAHuntingSpiderHome) {
  struct Case {
    int16_t x;
    bool hit;
  };
  for (const Case& c : {Case{596, true}, Case{616, false}}) {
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
      EXPECT_EQ(Spider.burst_x, 596);
      EXPECT_EQ(Stingers[0].kind, 1);  // flies on
    }
  }
}

TEST_F(SpiderWeb, GrabbedBeeIsHeldUntilTheSpiderDropsOnIt) {
  struct Case {
    int16_t bug_y;
    bool grabbed;
  };
  for (const Case& c : {Case{10, false}, Case{120, true}}) {
    SetUp();
    Bug.x = 570;
    Bug.y = c.bug_y;
    update_world();
    EXPECT_EQ(Bug.state, c.grabbed ? BUG_HELD : BUG_FLYING) << c.bug_y;
    EXPECT_EQ(Vport.x, c.grabbed ? 400 : 413) << c.bug_y;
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

TEST_F(SpiderWeb, HomeBudFirstInTheArrayKeepsItsWeb) {
  set_buds({planted(BUD_SPIDER_HOME, 600, 60)});
  spawn_stinger(1, 628, 71, 0, 0, -1);
  update_world();
  EXPECT_EQ(Web[0].hits, 0);
}

}  // namespace
