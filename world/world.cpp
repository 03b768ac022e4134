/*
 * Defines the single instance of every shared world record, with its start value, and the helpers
 * the simulation uses on them. reset_world_records copies those start values back and frees the
 * buds. The two shot pools share one slot allocator and one clearer. roll turns the game's own
 * generator into a 1..n integer, and the box tests, the debug dump and the clock face only read
 * the records.
 */
#include "world/world.h"

#include "world/random.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr BugRecord BUG_START{};
// Positional, in declaration order: y and home_y 10, burst 20, step_delay 2, the rest 0; home_x is
// set when the spider-home bud is planted.
constexpr SpiderRecord SPIDER_START{0, 10, 0, 0, 20, 0, 0, 2, 0, 0, 10, 0};
constexpr WebStrand WEB_START[WEB_STRANDS] = {
    {18, 38, 40, 39, 28, 71, 5, {0, 0}},   {46, 70, 49, 107, 32, 93, 5, {0, 0}},
    {50, 115, 46, 159, 35, 132, 5, {0, 0}}, {15, 207, 42, 203, 28, 154, 5, {0, 0}},
    {9, 124, 12, 157, 22, 133, 5, {0, 0}},  {12, 68, 8, 115, 22, 94, 5, {0, 0}},
};
constexpr ViewPort VPORT_START{0, 0, 320, 240};
constexpr SweeperPoint SWEEPER_START{320, 208};

// Takes the lowest free slot, so a shot keeps its slot index, which is its bit in shots_in_flight;
// returns 1, or 0 with nothing changed when every slot is busy.
int spawn(Shot* pool, int slots, int16_t kind, int16_t x, int16_t y, int16_t dx, int16_t dy, int16_t life) {
  for (int i = 0; i < slots; ++i) {
    Shot& s = pool[i];
    if (s.kind != SHOT_NONE) continue;
    s.kind = kind;
    s.life = life;
    s.dy = dy;
    s.x = x;
    s.y = y;
    s.dx = dx;
    return 1;
  }
  return 0;
}

// life is left as it was; spawn sets it again when the slot is reused.
void clear_pool(Shot* pool, int slots) {
  for (int i = 0; i < slots; ++i) {
    pool[i].kind = SHOT_NONE;
    pool[i].x = 0;
    pool[i].y = 0;
    pool[i].dx = 0;
    pool[i].dy = 0;
  }
}

}  // namespace

BugRecord Bug = BUG_START;
SpiderRecord Spider = SPIDER_START;
// Filled element by element because a built-in array cannot be copy-initialised from another
// array.
WebStrand Web[WEB_STRANDS] = {WEB_START[0], WEB_START[1], WEB_START[2], WEB_START[3], WEB_START[4], WEB_START[5]};
const int32_t web_hub[2] = {22, 94};
Bud* Buds = nullptr;
int16_t bud_count = 0;
Shot Stingers[STINGER_SLOTS];
Shot PlantShots[PLANT_SHOT_SLOTS];
ViewPort Vport = VPORT_START;
uint32_t Clock = 0;
int16_t GameState = STATE_PLAY;
// Ordered by falling x: respawn_bee takes the first one left of the bee, which is the nearest; a
// bee at x 160 or less matches none and keeps its place.
const Checkpoint Checkpoints[checkpoint_count] = {
    {9700, 50, {0, 0}}, {8824, 80, {0, 0}}, {8254, 80, {0, 0}}, {7450, 80, {0, 0}}, {7345, 80, {0, 0}},
    {6409, 80, {0, 0}}, {6024, 80, {0, 0}}, {5098, 80, {0, 0}}, {4430, 80, {0, 0}}, {3820, 80, {0, 0}},
    {3390, 80, {0, 0}}, {2800, 80, {0, 0}}, {160, 80, {0, 0}},
};
SweeperPoint Sweeper = SWEEPER_START;
GoalPoint Goal{0, 0};
int16_t high_run = 0;
int16_t garden_done = 0;
int16_t speed = 0;
int16_t steering = 0;
GardenRecord Garden{};
Flower* Flowerbed = nullptr;
int16_t flower_count = 0;
OptionsRecord Options{};
int16_t Rules = RULES_ORIGINAL;
HitRecord LastHit{};
int16_t safe_ticks = 0;
EffectSink effect_sink = nullptr;

// Garden, the flowerbed, flower_count and effect_sink are left as they are.
void reset_world_records() {
  Bug = BUG_START;
  Spider = SPIDER_START;
  std::memcpy(Web, WEB_START, sizeof Web);
  std::free(Buds);
  Buds = nullptr;
  bud_count = 0;
  std::memset(Stingers, 0, sizeof Stingers);
  std::memset(PlantShots, 0, sizeof PlantShots);
  Vport = VPORT_START;
  Clock = 0;
  GameState = STATE_PLAY;
  Sweeper = SWEEPER_START;
  Goal = GoalPoint{0, 0};
  high_run = 0;
  garden_done = 0;
  speed = 0;
  steering = 0;
  Options = OptionsRecord{};
  Rules = RULES_ORIGINAL;
  clear_hit_and_safe_time();
}

void clear_hit_and_safe_time() {
  LastHit = HitRecord{};
  safe_ticks = 0;
}

// Scaled by the generator's own range, which is the same everywhere; the C
// library's RAND_MAX is not.
int roll(double n) {
  // A draw of 0 gives 1; RANDOM_MAX gives n * (1 - 2^-31), truncated to n - 1, plus 1, so n. For n
  // = 10000 every result lies in 1..10000.
  const double r = static_cast<double>(next_random());
  return static_cast<int>(n * r * (1.0 / (static_cast<double>(RANDOM_MAX) + 1.0))) + 1;
}

int point_in_box(int px, int py, const Box& box) {
  return (box.x1 < px && px < box.x2 && box.y1 < py && py < box.y2) ? 1 : 0;
}

int box_in_view(const Box& box) {
  const int left = Vport.x;
  const int right = Vport.x + Vport.w;
  if (box.x2 >= left && box.x2 <= right) return 1;
  if (box.x1 >= left && box.x1 <= right) return 1;
  return 0;
}

int spawn_stinger(int16_t kind, int16_t x, int16_t y, int16_t dx, int16_t dy, int16_t life) {
  return spawn(Stingers, STINGER_SLOTS, kind, x, y, dx, dy, life);
}

int spawn_plant_shot(int16_t kind, int16_t x, int16_t y, int16_t dx, int16_t dy, int16_t life) {
  return spawn(PlantShots, PLANT_SHOT_SLOTS, kind, x, y, dx, dy, life);
}

void clear_stingers() { clear_pool(Stingers, STINGER_SLOTS); }
void clear_plant_shots() { clear_pool(PlantShots, PLANT_SHOT_SLOTS); }

void dump_world() {
  std::fprintf(stderr, "\n-- Buds --\n");
  for (int i = 0; i < bud_count && Buds; ++i) {
    const Bud& b = Buds[i];
    std::fprintf(stderr, "B-%d: x:%d y:%d s:%d s:%d bx:%d by:%d sx:%d sy:%d f:%d a:%d\n", i, b.x, b.y, b.kind, b.burst,
                 b.base_x, b.base_y, b.start_x, b.start_y, b.sway, b.mode);
  }
  std::fprintf(stderr, "\nSpider - x:%d y:%d a:%d t:%d\n", Spider.x, Spider.y, Spider.state, Spider.timer);
  std::fprintf(stderr, "\nBug - x:%d y:%d s:%d l:%d a:%d t:%d l:%d d:%d\n", Bug.x, Bug.y, Bug.dir, Bug.level, Bug.state,
               Bug.reach, Bug.level, Bug.lives);
  std::fprintf(stderr, "\nVport - x:%d y:%d w:%d h:%d\n", Vport.x, Vport.y, Vport.w, Vport.h);
  std::fprintf(stderr, "\nClock:%lu GameState:%d\n", static_cast<unsigned long>(Clock), GameState);
}

ClockFace clock_face(uint32_t ticks) {
  // Example: 67050 ticks are 3725 seconds, shown as 2:05. Past 32767 seconds the wrapped count is
  // negative and both fields come out zero or negative.
  const int seconds = wrap16(ticks / TICKS_PER_SECOND);
  return {seconds / 60 % 60, seconds % 60};
}
