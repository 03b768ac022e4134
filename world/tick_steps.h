// The pieces of one world tick and the values the tick keeps for itself.
// Only the tick's own files include this; everyone else calls update_world().
#pragma once

#include <cstdint>

#include "world/world.h"

// Reset at the top of every tick. speed and dir are copies taken then, so a
// change to the globals during the tick (a catch clears Bug.dir) does not
// reach the later steps.
struct TickState {
  int16_t next_x = 0;
  int16_t next_y = 0;
  int hold = 0;        // a sequence, a snapper or the spider has the bee
  int caught_now = 0;  // a snapper caught the bee this tick
  int sipped_now = 0;  // the tongue found a bud this tick
  int home_index = 0;  // the spider-home bud when it was in range, else 0
  int16_t speed = 0;
  uint16_t dir = 0;
  uint64_t old_shots = 0;  // bit i: plant shot slot i was in flight before the buds fired
};
static_assert(PLANT_SHOT_SLOTS <= 64);

// Bud loop: firing, lunging, stinger hits, contact, sipping.
void run_buds(TickState& t);
// The bee is stung: mood 2 for a few ticks and a life less; `by` is what
// did it, for the drawing. Under GENTLE the safe time starts.
void sting_bee(const HitRecord& by);
// GENTLE's safe time is running: nothing may cost a life now.
bool bee_safe();
// The drawing's note of a life lost, in either rule set.
void note_hit(const HitRecord& by);
HitRecord bud_hit(const Bud& b);

// Plant shots against the bee, plant shot motion, stinger motion with the web.
void plant_shots_hit_bee(const TickState& t);
// The plant shot slots in use, one bit each.
uint64_t shots_in_flight();
void move_plant_shots();
void move_stingers(const TickState& t);

// Stinger against the web anchors of the spider-home bud.
void test_web(const Shot& s, const TickState& t);
// The spider's step; may take hold of the bee.
void run_spider(TickState& t);
