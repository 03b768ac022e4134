// The two shot pools in flight: plant shots sting the bee and are cancelled
// by stingers; stingers leave at the right edge of the view.
#include "world/sprite_table.h"
#include "world/tick_steps.h"

namespace {

Box bee_body() {
  const Rect& r = sprite_frame(SPRITE_BEE_BODY);
  Box box;
  box.x1 = wrap16(Bug.x - r.w / 2);
  box.y1 = wrap16(Bug.y - r.h / 2);
  box.x2 = wrap16(box.x1 + r.w);
  box.y2 = wrap16(box.y1 + r.h);
  return box;
}

bool cancelled_by_stinger(const Shot& p) {
  for (const Shot& s : Stingers) {
    if (s.kind == SHOT_NONE) continue;
    if (p.x - 8 < s.x && s.x < p.x + 16 && p.y - 8 < s.y && s.y < p.y + 16) return true;
  }
  return false;
}

void move_plant_shot(Shot& p) {
  if (p.life > 0) p.life = wrap16(p.life - 1);
  if (p.life == 0) p.kind = SHOT_NONE;
  if (p.kind == BUD_DROPPER || p.kind == BUD_PUFFER) {
    p.x = wrap16(p.x + p.dx);
    p.y = wrap16(p.y + p.dy);
  } else if (p.kind == BUD_SHOOTER) {
    p.x = wrap16(p.x + p.dx);
    p.y = wrap16(roll(1000) < 500 ? p.y + p.dy : p.y - p.dy);
  }
  if (p.kind != SHOT_NONE && cancelled_by_stinger(p)) p.kind = SHOT_NONE;
}

}  // namespace

// Under GENTLE a shot fired this tick has not been seen yet, so it cannot
// hit until it has been drawn once.
void plant_shots_hit_bee(const TickState& t) {
  const Box body = bee_body();
  if (body.x1 <= 0 || Bug.state == BUG_DYING || Bug.state == BUG_CAUGHT) return;
  for (int i = 0; i < PLANT_SHOT_SLOTS; ++i) {
    Shot& p = PlantShots[i];
    if (p.kind == SHOT_NONE || !point_in_box(p.x, p.y, body)) continue;
    if (Bug.mood == MOOD_STUNG) continue;  // stung a moment ago: a short grace
    if (Rules == RULES_GENTLE && ((t.old_shots >> i) & 1) == 0) continue;
    if (bee_safe()) continue;
    sting_bee(HitRecord{0, HIT_SHOT, 0, p.kind, p.x, p.y});
    p.kind = SHOT_NONE;
  }
}

uint64_t shots_in_flight() {
  uint64_t bits = 0;
  for (int i = 0; i < PLANT_SHOT_SLOTS; ++i)
    if (PlantShots[i].kind != SHOT_NONE) bits |= uint64_t{1} << i;
  return bits;
}

void move_plant_shots() {
  for (Shot& p : PlantShots) move_plant_shot(p);
}

void move_stingers(const TickState& t) {
  for (Shot& s : Stingers) {
    if (s.kind == SHOT_STINGER) {
      s.x = wrap16(s.x + s.dx);
      s.y = wrap16(s.y + s.dy);
    }
    if (s.x > Vport.x + Vport.w) s.kind = SHOT_NONE;
    test_web(s, t);
  }
}
