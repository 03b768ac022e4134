// One tick of the garden: the bee's flight and its two ways of leaving the
// garden dead, the order of the other steps, firing and scrolling; and the
// short flight home after a completed garden.
#include <algorithm>

#include "world/sprite_table.h"
#include "world/tick_steps.h"

namespace {

constexpr int TOP_BAND = 79;        // y at or above which sideways flight is counted
constexpr int HIGH_RUN_LIMIT = 640;  // pixels of that before the wind takes the bee

void steer_sideways(TickState& t) {
  const int s = t.speed;
  const bool high = Bug.y <= TOP_BAND;
  if (t.dir & DIR_RIGHT) {
    t.next_x = wrap16(Bug.x + s);
    if (high) high_run = wrap16(high_run + s);
  } else if (t.dir & DIR_LEFT) {
    t.next_x = wrap16(Bug.x - s);
    if (high) high_run = wrap16(high_run - s);
  }
}

void steer_up_down(TickState& t) {
  if (t.dir & DIR_UP) {
    t.next_y = wrap16(Bug.y - t.speed);
  } else if (t.dir & DIR_DOWN) {
    t.next_y = wrap16(Bug.y + t.speed);
  } else {
    return;
  }
  high_run = t.next_y > TOP_BAND ? 0 : 1;
}

void blow_away(TickState& t) {
  note_hit(HitRecord{0, HIT_WIND, 0, 0, 0, 0});
  high_run = 0;
  GameState = STATE_BLOWN_AWAY;
  Bug.state = BUG_DYING;
  Bug.mood = MOOD_DYING;
  Bug.timer = 0;
  t.next_y = 0;
  fire_effect(EFFECT_WHOOSH);
}

// GENTLE: the wind or the top edge costs one life and the bee is set down
// at the height every restart point uses, just below the band where the
// wind builds, so it flies on from where it was.
constexpr int16_t SET_DOWN_Y = 80;

void gentle_blow(TickState& t) {
  high_run = 0;
  if (bee_safe()) {
    if (t.next_y < 0) t.next_y = 0;
    return;
  }
  t.next_y = SET_DOWN_Y;
  fire_effect(EFFECT_WHOOSH);
  sting_bee(HitRecord{0, HIT_WIND, 0, 0, 0, 0});
}

void run_mood_timer() {
  if (Bug.timer == 0) return;
  Bug.timer = wrap16(Bug.timer - 1);
  if (Bug.timer == 1 && (Bug.mood == MOOD_STUNG || Bug.mood == MOOD_FED || Bug.mood == MOOD_GRABBED)) Bug.mood = MOOD_NONE;
}

void steer(TickState& t) {
  if (Bug.state == BUG_DYING || Bug.state == BUG_CAUGHT) return;
  steer_sideways(t);
  steer_up_down(t);
  if (t.next_y < 0 || high_run > HIGH_RUN_LIMIT) {
    if (Rules == RULES_GENTLE) gentle_blow(t);
    else blow_away(t);
  }
  if (t.next_y > Garden.height - 20) t.next_y = wrap16(Garden.height - 20);
  if (t.next_x < 0 || t.next_x > Garden.width) t.next_x = 0;
  run_mood_timer();
}

void blown_away_step(TickState& t) {
  if (Bug.y <= 71) Bug.y = wrap16(Bug.y + 8);
  if (Bug.y > 72) Bug.y = 72;
  Bug.x = wrap16(Bug.x + 16);
  if (Bug.x - Vport.x > 320) {
    GameState = STATE_GARDEN_MENU;
    Bug.lives = 0;
  }
  t.hold = 1;
}

void start_dying() {
  Sweeper.x = wrap16(Vport.x + Vport.w);
  GameState = STATE_OUT_OF_LIVES;
  Bug.timer = 0;
  Bug.state = BUG_DYING;
  Bug.mood = MOOD_DYING;
}

// The fallen bee lies at the bottom until the sweeper pushes it off the left.
void dying_step(TickState& t) {
  if (Bug.y <= 199) {
    Bug.y = wrap16(Bug.y + 8);
  } else {
    if (Vport.x < Sweeper.x) Sweeper.x = wrap16(Sweeper.x - 8);
    if (Bug.x > Sweeper.x) {
      Bug.x = Sweeper.x;
      if (Sweeper.y < Bug.y) Bug.y = wrap16(Bug.y - 8);
    }
  }
  if (Bug.x <= Vport.x) GameState = STATE_GARDEN_MENU;
  t.hold = 1;
}

void run_sequences(TickState& t) {
  if (GameState == STATE_BLOWN_AWAY) {
    blown_away_step(t);
  } else if (GameState == STATE_OUT_OF_LIVES) {
    dying_step(t);
  } else if (Bug.lives == 0) {
    start_dying();
  }
}

void check_garden_end() {
  if (Bug.x - 28 <= Spider.home_x) return;
  garden_done = 1;
  GameState = STATE_HOMECOMING;
  Bug.state = BUG_FLYING;
  Bug.timer = 72;
}

struct FireShape {
  int16_t state, x, y, dx, dy;
};
constexpr FireShape FIRE_SHAPES[] = {
    {BUG_FIRE_AHEAD, 88, -18, 24, 0},
    {BUG_FIRE_UP, 81, -42, 24, -23},
    {BUG_FIRE_DOWN, 76, 10, 24, 30},
};

void fire_stinger(const TickState& t) {
  for (const FireShape& f : FIRE_SHAPES) {
    if (Bug.state != f.state) continue;
    if (spawn_stinger(SHOT_STINGER, wrap16(t.next_x + f.x), wrap16(t.next_y + f.y), f.dx, f.dy, -1)) fire_effect(EFFECT_FIRE);
    return;
  }
}

void scroll_and_store(const TickState& t) {
  if (Bug.x - Vport.x > 160) Vport.x = wrap16(Bug.x - 160);
  if (Bug.x - Vport.x <= 39 && Vport.x - t.speed > 0) Vport.x = wrap16(Vport.x - t.speed);
  Vport.x = wrap16(Vport.x + 3);
  Bug.x = std::max(wrap16(t.next_x + 3), Vport.x);
  Bug.y = t.next_y;
}

}  // namespace

void update_world() {
  if (LastHit.ticks > 0) LastHit.ticks = wrap16(LastHit.ticks - 1);
  const int16_t safe_before = safe_ticks;
  TickState t;
  t.next_x = Bug.x;
  t.next_y = Bug.y;
  t.speed = speed;
  t.dir = Bug.dir;
  t.old_shots = shots_in_flight();
  steer(t);
  run_sequences(t);
  run_buds(t);
  plant_shots_hit_bee(t);
  check_garden_end();
  move_plant_shots();
  move_stingers(t);
  run_spider(t);
  // A life lost this tick starts a full safe time; otherwise it runs down.
  if (safe_ticks > 0 && safe_ticks == safe_before) safe_ticks = wrap16(safe_ticks - 1);
  if (t.hold) return;
  fire_stinger(t);
  scroll_and_store(t);
}

// ---- the flight home ----

namespace {

int16_t step_toward(int16_t v, int32_t target) {
  if (v < target) v = wrap16(v + 4);
  if (v > target) v = wrap16(v - 4);
  return v;
}

void count_down_homecoming() {
  if (Bug.timer == 24) fire_effect(EFFECT_FANFARE, 5);
  if (Bug.timer == 0) {
    GameState = STATE_RESULTS;
    return;
  }
  Bug.timer = wrap16(Bug.timer - 1);
  if (Bug.timer == 0) GameState = STATE_RESULTS;
}

}  // namespace

void fly_home() {
  const Sprite& goal = sprite_info(SPRITE_GOAL);
  const int32_t tx = Goal.x + goal.hot_left;
  const int32_t ty = Goal.y + goal.hot_top;
  Bug.x = step_toward(Bug.x, tx);
  Bug.y = step_toward(Bug.y, ty);
  if (Bug.x >= tx) Bug.mood = MOOD_HOME;
  Bug.x = wrap16(Bug.x + 3);
  Vport.x = wrap16(Vport.x + 3);
  if (Bug.x > tx) {
    Bug.x = wrap16(tx);
    Bug.y = wrap16(ty);
  }
  if (Vport.x - 160 < Bug.x) Vport.x = wrap16(Bug.x - 160);
  if (Vport.x + Vport.w > Garden.width) Vport.x = wrap16(Garden.width - Vport.w);
  count_down_homecoming();
}
