// The bud loop of a tick: plants fire, snappers lunge and catch, stingers
// knock buds about, the bee pushes them or is stung, and the tongue sips.
#include <algorithm>
#include <cstdlib>

#include "world/sprite_table.h"
#include "world/tick_steps.h"

namespace {

constexpr int KNOCK_REACH = 39;  // a bud this far from its base or nearer still moves

bool is_pollen(int16_t kind) { return kind == BUD_POLLEN_25 || kind == BUD_POLLEN_50; }
bool at_base(const Bud& b) { return b.x == b.base_x && b.y == b.base_y; }
bool bee_held(int16_t state) { return state == BUG_DYING || state == BUG_CAUGHT; }

bool in_active_range(const Bud& b) {
  return Vport.x - 140 < b.x && b.x < Vport.x + Vport.w + 320;
}

Box hit_box(const Bud& b) {
  const Rect& r = sprite_frame(b.kind);
  Box box;
  box.x1 = wrap16(b.x - r.w / 2 + 6);
  box.y1 = wrap16(b.y - r.h / 2 + 4);
  box.x2 = wrap16(box.x1 + r.w - 12);
  box.y2 = wrap16(box.y1 + r.h - 8);
  return box;
}

// One axis of the spring-back: 2 pixels toward the base, but never past it.
// A plain 2-pixel step leaves a bud knocked an odd distance away hopping
// about its base for good; a snapper then never counts as home, so it never
// re-arms and a bee it catches is never dragged home either.
int16_t step_toward(int16_t pos, int16_t base) {
  if (pos > base) return wrap16(pos - std::min(2, pos - base));
  if (pos < base) return wrap16(pos + std::min(2, base - pos));
  return pos;
}

// 2 pixels per axis toward the base. Returns how far it moved, so callers
// can carry the burst point along.
void spring_toward_base(Bud& b, int& moved_x, int& moved_y) {
  const int16_t x0 = b.x, y0 = b.y;
  b.x = step_toward(b.x, b.base_x);
  b.y = step_toward(b.y, b.base_y);
  moved_x = b.x - x0;
  moved_y = b.y - y0;
}

// ---- firing and lunging ----

bool clock_hits(int16_t timer) {
  const uint32_t every = static_cast<uint32_t>(timer + 1);
  return every != 0 && Clock % every == 0;
}

void lunge(Bud& b) {
  if (std::abs(b.x - b.start_x) > 139 || b.mode == BUD_RELEASED) {
    b.mode = BUD_RELEASED;
    return;
  }
  if (Bug.x > b.x) b.x = wrap16(b.x + 8);
  if (Bug.x < b.x) b.x = wrap16(b.x - 8);
  if (Bug.y < b.y) b.y = wrap16(b.y - 8);
  if (Bug.y > b.y) b.y = wrap16(b.y + 8);
}

void fire_or_lunge(Bud& b, const TickState& t) {
  switch (b.kind) {
    case BUD_PUFFER:
      if (Clock % 9 == 0) spawn_plant_shot(BUD_PUFFER, wrap16(b.x + roll(40) - 20), wrap16(b.y - 18), 0, -4, wrap16(b.y / 4));
      break;
    case BUD_SHOOTER:
      if (!clock_hits(b.timer)) break;
      spawn_plant_shot(BUD_SHOOTER, b.x, wrap16(b.y - 24), -4, -6, 64);
      b.timer = wrap16(roll(28) + 10);
      break;
    case BUD_DROPPER:
      if (!clock_hits(b.timer)) break;
      if (b.y > 0) spawn_plant_shot(BUD_DROPPER, wrap16(b.x - 20), wrap16(b.y + 14), 0, 8, 24);
      b.timer = wrap16(roll(28) + 8);
      break;
    case BUD_SNAPPER:
      if (t.caught_now == 0 && b.x - Bug.x <= 159) lunge(b);
      break;
    default: break;
  }
}

// ---- stingers ----

void knock(Bud& b, const Shot& s) {
  fire_effect(EFFECT_HIT);
  b.burst = 0;
  b.burst_x = s.x;
  b.burst_y = s.y;
  b.sway = wrap16(b.sway + s.dx / 2);
  if (std::abs(b.x - b.base_x) <= KNOCK_REACH && std::abs(b.y - b.base_y) <= KNOCK_REACH) {
    b.x = wrap16(b.x + s.dx);
    b.burst_x = wrap16(b.burst_x + s.dx);
    if (s.dy != 0) {
      b.y = wrap16(b.y + s.dy);
      b.burst_y = wrap16(b.burst_y + s.dy);
    }
  }
  if (b.kind == BUD_SNAPPER) b.mode = BUD_RELEASED;
}

void take_stinger_hits(Bud& b, const Box& box) {
  for (Shot& s : Stingers) {
    if (s.kind == SHOT_NONE || !point_in_box(s.x, s.y, box)) continue;
    s.kind = SHOT_NONE;
    knock(b, s);
  }
}

// ---- the bee against a bud ----

enum class Touch { none, head, centre, tail };

Touch bee_touch(const Box& box, const TickState& t) {
  if (point_in_box(Bug.x + 44, t.next_y - 18, box)) return Touch::head;
  if (point_in_box(Bug.x, t.next_y, box)) return Touch::centre;
  if (point_in_box(Bug.x - 28, t.next_y + 20, box)) return Touch::tail;
  return Touch::none;
}

// GENTLE: the snapper takes one life and lets go at once; the bee, where it
// was caught, is in open air it flew into, and the snapper springs back to
// its stem while the safe time runs.
void snap_once(Bud& b, TickState& t) {
  b.mode = BUD_RELEASED;
  if (Bug.state == BUG_CAUGHT) Bug.state = BUG_FLYING;  // caught before the rules changed
  ++t.caught_now;
  sting_bee(bud_hit(b));
}

void catch_bee(Bud& b, TickState& t) {
  if (Rules == RULES_GENTLE) {
    snap_once(b, t);
    return;
  }
  Bug.state = BUG_CAUGHT;
  b.mode = BUD_RELEASED;
  GameState = STATE_TRAPPED;
  Bug.mood = MOOD_DYING;
  ++t.caught_now;
  ++t.hold;
  if (at_base(b)) {
    // Dragged all the way home: the bee is lost.
    note_hit(bud_hit(b));
    Bug.lives = 0;
    GameState = STATE_GARDEN_MENU;
    return;
  }
  int mx, my;
  spring_toward_base(b, mx, my);
  Bug.x = wrap16(b.x + 6);
  Bug.y = wrap16(b.y - 7);
  b.burst = 20;
  Bug.dir = 0;
}

// One axis of a push: only while the bud is near its base on that axis.
void push_axis(int16_t& pos, int16_t base, int16_t& burst_pos, int by, bool carry_burst) {
  if (std::abs(pos - base) > KNOCK_REACH) return;
  pos = wrap16(pos + by);
  if (carry_burst) burst_pos = wrap16(burst_pos + by);
}

void push_bud(Bud& b, const TickState& t) {
  const bool carry = b.burst <= 19;
  if (t.dir & DIR_UP) push_axis(b.y, b.base_y, b.burst_y, -t.speed, carry);
  if (t.dir & DIR_DOWN) push_axis(b.y, b.base_y, b.burst_y, t.speed, carry);
  if (t.dir & DIR_LEFT) push_axis(b.x, b.base_x, b.burst_x, -t.speed, carry);
  if (t.dir & DIR_RIGHT) push_axis(b.x, b.base_x, b.burst_x, t.speed, carry);
}

void touched(Bud& b, Touch touch, TickState& t) {
  switch (b.kind) {
    case BUD_SHOOTER:
    case BUD_DROPPER:
    case BUD_PUFFER:
      if (!bee_held(Bug.state) && b.y > 0 && !bee_safe()) sting_bee(bud_hit(b));
      break;
    case BUD_SNAPPER:
      if (touch == Touch::centre && t.caught_now == 0 && Bug.state != BUG_DYING && !bee_safe()) catch_bee(b, t);
      break;
    default: break;
  }
  push_bud(b, t);
  b.sway = wrap16(b.sway + t.speed / 2);
}

// Returns false when the bud's turn ends here (an armed snapper waiting).
bool untouched(Bud& b) {
  if (b.kind == BUD_SNAPPER && b.mode != BUD_RELEASED) return false;
  if (b.kind == BUD_SNAPPER && b.mode == BUD_RELEASED && b.burst == 20 && at_base(b)) {
    b.mode = BUD_ARMED;
    if (Bug.state == BUG_CAUGHT) Bug.state = BUG_FLYING;
  }
  if (!at_base(b)) {
    int mx, my;
    spring_toward_base(b, mx, my);
    if (b.burst <= 19) {
      b.burst_x = wrap16(b.burst_x + mx);
      b.burst_y = wrap16(b.burst_y + my);
    }
  }
  if (b.sway != 0) b.sway = wrap16(b.sway - 1);
  return true;
}

// ---- the tongue ----

void sip(Bud& b) {
  if (is_pollen(b.kind)) {
    if (b.pollen == 0) return;
    Bug.score = wrap16(Bug.score + b.pollen);
    b.pollen = 0;
    Bug.mood = MOOD_FED;
    Bug.timer = 9;
    b.timer = 36;
    Bug.percent = wrap16(Bug.percent + 1);
    high_run = 0;
    if (Bug.lives <= 4) Bug.lives = wrap16(Bug.lives + 1);
    fire_effect(EFFECT_FANFARE);
    return;
  }
  if (Bug.mood != MOOD_STUNG && !bee_safe()) sting_bee(bud_hit(b));
}

void tongue_test(Bud& b, TickState& t) {
  const Sprite& s = sprite_info(b.kind);
  const int tip_h = sprite_frame(SPRITE_TONGUE_TIP).h;
  const int tongue_x = Bug.x + 52;
  if (b.x - s.hot_left < tongue_x && tongue_x < b.x + s.hot_right && t.next_y < b.y) {
    Bug.reach = wrap16(b.y - t.next_y - tip_h);
    t.sipped_now = 1;
    sip(b);
  } else {
    Bug.reach = wrap16(240 - t.next_y - tip_h);
  }
}

// ---- one bud's turn ----

void count_down(Bud& b) {
  if (b.timer != 0) b.timer = wrap16(b.timer - 1);
  if (b.burst <= 19) b.burst = wrap16(b.burst + 1);
}

void active_turn(Bud& b, TickState& t) {
  if (b.burst == 20) fire_or_lunge(b, t);
  const Box box = hit_box(b);
  take_stinger_hits(b, box);
  const Touch touch = bee_touch(box, t);
  if (touch != Touch::none) {
    touched(b, touch, t);
  } else if (!untouched(b)) {
    return;
  }
  if (t.sipped_now == 0 && Bug.state == BUG_SIPPING) tongue_test(b, t);
  if (b.sway > 40) b.sway = 40;
}

void bud_turn(int i, TickState& t) {
  Bud& b = Buds[i];
  count_down(b);
  if (!in_active_range(b)) {
    if (b.kind == BUD_SNAPPER) {
      b.x = b.base_x;
      b.y = b.base_y;
    }
    if (b.sway > 40) b.sway = 40;
    return;
  }
  if (b.kind == BUD_SPIDER_HOME) {
    t.home_index = i;
    return;
  }
  active_turn(b, t);
}

}  // namespace

void sting_bee(const HitRecord& by) {
  Bug.mood = MOOD_STUNG;
  Bug.timer = 7;
  if (Bug.lives > 0) Bug.lives = wrap16(Bug.lives - 1);
  fire_effect(EFFECT_STING);
  note_hit(by);
  if (Rules == RULES_GENTLE) safe_ticks = SAFE_TICKS;
}

bool bee_safe() { return Rules == RULES_GENTLE && safe_ticks > 0; }

void note_hit(const HitRecord& by) {
  LastHit = by;
  LastHit.ticks = HIT_SHOWN_TICKS;
}

HitRecord bud_hit(const Bud& b) {
  HitRecord h{};
  h.what = HIT_BUD;
  h.bud = Buds ? wrap16(&b - Buds) : 0;
  h.kind = b.kind;
  return h;
}

void run_buds(TickState& t) {
  if (!Buds) return;
  for (int i = 0; i < bud_count; ++i) bud_turn(i, t);
}
