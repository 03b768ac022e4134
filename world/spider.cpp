// The spider at the far end: it waits, hunts, drops onto the bee; stingers
// chase it home and break its web.
#include <algorithm>

#include "world/tick_steps.h"

namespace {

void flip_frame() { Spider.frame = Spider.frame == 0 ? 1 : 0; }

// Returns true on the tick the delay runs out (and re-arms it).
bool step_delay_done() {
  Spider.step_delay = wrap16(Spider.step_delay - 1);
  if (Spider.step_delay != 0) return false;
  Spider.step_delay = 2;
  flip_frame();
  return true;
}

bool in_view() {
  const Box view{Vport.x, Vport.y, wrap16(Vport.x + Vport.w), static_cast<int16_t>(Vport.h)};
  return point_in_box(Spider.x, Spider.y, view);
}

void take_stinger_hits() {
  const Box box{wrap16(Spider.x - 20), wrap16(Spider.y - 8), wrap16(Spider.x + 20), wrap16(Spider.y + 20)};
  for (const Shot& s : Stingers) {
    if (s.kind == SHOT_NONE || !point_in_box(s.x, s.y, box)) continue;
    Spider.burst = 0;
    if (Spider.state == SPIDER_HUNTING) {
      Spider.state = SPIDER_GOING_HOME;
      Spider.timer = wrap16(roll(18) + 18);
    }
    Spider.burst_x = s.x;
    Spider.burst_y = s.y;
  }
}

void run_timers() {
  if (Spider.burst <= 9) Spider.burst = wrap16(Spider.burst + 1);
  if (Spider.timer <= 0) return;
  Spider.timer = wrap16(Spider.timer - 1);
  if (Spider.timer != 0) return;
  Spider.state = SPIDER_HUNTING;
  Spider.timer = wrap16(roll(18) + 18);
}

void walk_x(int by) {
  Spider.x = wrap16(Spider.x + by);
  Spider.burst_x = wrap16(Spider.burst_x + by);
}

void go_home() {
  if (Spider.y > Spider.home_y) {
    Spider.y = wrap16(Spider.y - 4);
    Spider.burst_y = wrap16(Spider.burst_y - 4);
  } else if (Spider.x < Spider.home_x) {
    walk_x(4);
  } else if (Spider.x > Spider.home_x) {
    walk_x(-4);
  } else {
    return;
  }
  step_delay_done();
}

void hunt() {
  if (!step_delay_done()) return;
  // On a leash: no further than 159 pixels left of home.
  if (Bug.x < Spider.x && Spider.home_x - Spider.x <= 159) walk_x(-4);
}

void fall() {
  Spider.y = wrap16(Spider.y + 4);
  if (Spider.y > 224) {
    Spider.y = 224;
    Spider.state = SPIDER_FALLEN;
  }
  step_delay_done();
}

void crawl_off() {
  if (Spider.x <= Spider.home_x - 320) return;
  walk_x(-4);
  step_delay_done();
}

HitRecord spider_hit() { return HitRecord{0, HIT_SPIDER, 0, 0, Spider.x, Spider.y}; }

// GENTLE: the drop costs one life and the spider lets go. The bee is set
// back left of her, out of her reach (she takes a bee less than 36 pixels to
// her left) and with the web in sight, so it can try again, stinger first.
constexpr int SET_BACK = 160;
constexpr int16_t SET_BACK_Y = 120;
constexpr int SET_BACK_IN_VIEW = 100;  // where the bee then sits in the view

void let_go(TickState& t) {
  sting_bee(spider_hit());
  Bug.state = BUG_FLYING;
  Bug.dir = 0;
  Bug.x = wrap16(std::max(Spider.x - SET_BACK, 0));
  Bug.y = SET_BACK_Y;
  Vport.x = wrap16(std::max(Bug.x - SET_BACK_IN_VIEW, 0));
  ++t.hold;  // the bee is where it was put for this tick's picture
}

// A spider that grabbed the bee from nearer than 24 pixels snaps up to
// 24 pixels above it rather than hanging there for ever.
void drop_onto_bee(TickState& t) {
  const int stop = Bug.y - 24;
  if (Spider.y < stop) {
    Spider.y = wrap16(Spider.y + 20);
    Spider.burst_y = wrap16(Spider.burst_y + 4);
  }
  if (Spider.y >= stop) {
    Spider.y = wrap16(stop);
    Spider.burst_x = wrap16(Spider.x + 2);
    Spider.burst_y = wrap16(Spider.y + 8);
    Spider.burst = 0;
    Spider.state = SPIDER_GOING_HOME;
    if (Rules == RULES_GENTLE) {
      let_go(t);
    } else {
      note_hit(spider_hit());
      Bug.state = BUG_DYING;
      Bug.lives = 0;
    }
  }
  step_delay_done();
}

void step_state(TickState& t) {
  switch (Spider.state) {
    case SPIDER_GOING_HOME: go_home(); break;
    case SPIDER_HUNTING: hunt(); break;
    case SPIDER_FALLING: fall(); break;
    case SPIDER_FALLEN: crawl_off(); break;
    case SPIDER_DROPPING: drop_onto_bee(t); break;
    default: break;
  }
}

void try_grab(TickState& t) {
  if (Bug.state == BUG_DYING || Spider.x >= Bug.x + 36 || Spider.y >= Bug.y || bee_safe()) return;
  Spider.timer = -1;
  Bug.state = BUG_HELD;
  Spider.state = SPIDER_DROPPING;
  ++t.hold;
}

}  // namespace

void test_web(const Shot& s, const TickState& t) {
  if (t.home_index == 0 || s.kind != SHOT_STINGER || s.y <= 0) return;
  const Box box{wrap16(s.x - 4), wrap16(s.y - 4), wrap16(s.x + 4), wrap16(s.y + 4)};
  const uint32_t home_x = static_cast<uint32_t>(Buds[t.home_index].x);
  int broken = 0;
  for (WebStrand& w : Web) {
    // 32-bit wrap keeps a wild anchor from a saved garden well defined.
    const int32_t ax = static_cast<int32_t>(home_x + static_cast<uint32_t>(w.x3));
    if (w.hits <= 4 && point_in_box(ax, w.y3, box)) w.hits = wrap16(w.hits + 1);
    if (w.hits == 5) ++broken;
  }
  if (broken == WEB_STRANDS) {
    Spider.state = SPIDER_FALLING;
    Spider.timer = -1;
  }
}

void run_spider(TickState& t) {
  if (!in_view()) return;
  take_stinger_hits();
  run_timers();
  step_state(t);
  try_grab(t);
}
