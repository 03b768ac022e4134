// The garden's world: every record the shell, the simulation, the drawing and
// the save file share. One instance of each, in static storage. Seven of them
// are copied byte for byte into the saved garden, so their layouts are fixed.
#pragma once

#include <cstddef>
#include <cstdint>

#include "world/numbers.h"

// 16-bit fields wrap on every store; go through these instead of relying on
// implicit narrowing of int arithmetic. They keep the low 16 bits of any
// integer up to 64 bits wide.
constexpr int16_t wrap16(int64_t v) { return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint64_t>(v))); }
constexpr uint16_t wrapu16(int64_t v) { return static_cast<uint16_t>(static_cast<uint64_t>(v)); }

// The spare words below are read and written by nothing but the saved
// garden: they keep each record at its saved size and every later field at
// its saved offset. A save and a load carry them byte for byte.

struct BugRecord {
  int16_t level;       // 1 from a fresh garden on; no rule reads it, the dump prints it
  int16_t state;
  int16_t mood;
  int16_t mood_frame;
  int16_t timer;
  int16_t score;
  int16_t lives;
  uint16_t dir;
  int16_t x;
  int16_t y;
  int16_t spare;       // saved layout only
  int16_t wing;
  int16_t reach;
  int16_t percent;
};

struct SpiderRecord {
  int16_t x;
  int16_t y;
  int16_t state;
  int16_t frame;
  int16_t burst;
  int16_t burst_x;
  int16_t burst_y;
  int16_t step_delay;
  int16_t timer;
  int16_t home_x;
  int16_t home_y;
  int16_t spare;       // saved layout only
};

struct WebStrand {
  int32_t x1, y1, x2, y2, x3, y3;
  int16_t hits;
  uint8_t pad[2];      // the two zero bytes the saved strand carries after hits
};

struct Bud {
  int16_t x;
  int16_t y;
  int16_t base_x;
  int16_t base_y;
  int16_t start_x;
  int16_t start_y;
  int16_t kind;
  int16_t mode;
  int16_t sway;
  int16_t spare1;      // saved layout only, zero from build_buds
  int16_t spare2;      // saved layout only, zero from build_buds
  int16_t timer;
  int16_t value;
  int16_t pollen;
  int16_t burst;
  int16_t burst_x;
  int16_t burst_y;
  int16_t spare3;      // saved layout only
};

struct Shot {
  int16_t life;
  int16_t kind;
  int16_t x;
  int16_t y;
  int16_t dx;
  int16_t dy;
};

struct ViewPort {
  int16_t x;
  int16_t y;
  uint16_t w;
  uint16_t h;
};

struct Checkpoint {
  int32_t x;
  int16_t y;
  uint8_t pad[2];
};

struct SweeperPoint {
  int16_t x;
  int16_t y;
};

struct GoalPoint {
  int32_t x;
  int32_t y;
};

struct GardenRecord {
  int16_t width;
  int16_t height;
  int16_t column_width;
  int16_t backdrop_sprite;
  int16_t extra;       // the garden file's fifth header value, kept and saved; no rule reads it
  int16_t spare;       // saved layout only, always 0
};

struct Flower {
  int16_t x;
  int16_t top;
  int16_t sky_height;  // the rows of backdrop above the flower; the garden file sets it, nothing reads it yet
  int16_t head_sprite;
  int16_t stem_sprite;
  int16_t bud_sprite;
  int16_t bud_y;
  int16_t spare;       // unused; the flowerbed is not saved
};

struct OptionsRecord {
  int16_t audio_ready;
  int16_t noise_on;
  int16_t music_on;
  int16_t track;
};

struct Box {
  int16_t x1, y1, x2, y2;
};

// ---- saved layouts (the shots, checkpoints and flowers are never saved) ----
static_assert(sizeof(BugRecord) == 28);
static_assert(offsetof(BugRecord, level) == 0 && offsetof(BugRecord, state) == 2 && offsetof(BugRecord, mood) == 4 &&
              offsetof(BugRecord, mood_frame) == 6 && offsetof(BugRecord, timer) == 8 && offsetof(BugRecord, score) == 10 &&
              offsetof(BugRecord, lives) == 12 && offsetof(BugRecord, dir) == 14 && offsetof(BugRecord, x) == 16 &&
              offsetof(BugRecord, y) == 18 && offsetof(BugRecord, spare) == 20 && offsetof(BugRecord, wing) == 22 &&
              offsetof(BugRecord, reach) == 24 && offsetof(BugRecord, percent) == 26);
static_assert(sizeof(SpiderRecord) == 24);
static_assert(offsetof(SpiderRecord, x) == 0 && offsetof(SpiderRecord, state) == 4 && offsetof(SpiderRecord, burst) == 8 &&
              offsetof(SpiderRecord, step_delay) == 14 && offsetof(SpiderRecord, timer) == 16 &&
              offsetof(SpiderRecord, home_x) == 18 && offsetof(SpiderRecord, home_y) == 20 && offsetof(SpiderRecord, spare) == 22);
static_assert(sizeof(WebStrand) == 28);
static_assert(offsetof(WebStrand, x1) == 0 && offsetof(WebStrand, y1) == 4 && offsetof(WebStrand, x2) == 8 &&
              offsetof(WebStrand, y2) == 12 && offsetof(WebStrand, x3) == 16 && offsetof(WebStrand, y3) == 20 &&
              offsetof(WebStrand, hits) == 24 && offsetof(WebStrand, pad) == 26);
static_assert(sizeof(Bud) == 36);
static_assert(offsetof(Bud, kind) == 12 && offsetof(Bud, mode) == 14 && offsetof(Bud, sway) == 16 && offsetof(Bud, timer) == 22 &&
              offsetof(Bud, value) == 24 && offsetof(Bud, pollen) == 26 && offsetof(Bud, burst) == 28 &&
              offsetof(Bud, burst_x) == 30 && offsetof(Bud, burst_y) == 32 && offsetof(Bud, spare3) == 34);
static_assert(sizeof(ViewPort) == 8 && offsetof(ViewPort, w) == 4 && offsetof(ViewPort, h) == 6);
static_assert(sizeof(GardenRecord) == 12 && offsetof(GardenRecord, column_width) == 4 && offsetof(GardenRecord, extra) == 8 &&
              offsetof(GardenRecord, spare) == 10);
static_assert(sizeof(OptionsRecord) == 8 && offsetof(OptionsRecord, noise_on) == 2 && offsetof(OptionsRecord, music_on) == 4 &&
              offsetof(OptionsRecord, track) == 6);

constexpr int WEB_STRANDS = 6;
constexpr int STINGER_SLOTS = 8;
constexpr int PLANT_SHOT_SLOTS = 48;
constexpr int16_t checkpoint_count = 13;

// ---- the records ----
extern BugRecord Bug;
extern SpiderRecord Spider;
extern WebStrand Web[WEB_STRANDS];
extern const int32_t web_hub[2];
extern Bud* Buds;            // bud_count + 1 records, zero-filled
extern int16_t bud_count;
extern Shot Stingers[STINGER_SLOTS];
extern Shot PlantShots[PLANT_SHOT_SLOTS];
extern ViewPort Vport;
extern uint32_t Clock;
extern int16_t GameState;
extern const Checkpoint Checkpoints[checkpoint_count];
extern SweeperPoint Sweeper;
extern GoalPoint Goal;
extern int16_t high_run;
extern int16_t garden_done;
extern int16_t speed;
extern int16_t steering;
extern GardenRecord Garden;
extern Flower* Flowerbed;    // flower_count + 1 records, zero-filled
extern int16_t flower_count;
extern OptionsRecord Options;
// RULES_ORIGINAL or RULES_GENTLE: read by the tick, set by the shell from the
// player's settings. Not part of the saved garden.
extern int16_t Rules;

// What took the bee's last life, for the drawing only: the bee flashes and
// the bud or shot is marked while `ticks` runs down. The tick writes it in
// both rule sets; no rule reads it, so a run plays the same without it. Not
// part of the saved garden.
struct HitRecord {
  int16_t ticks;  // frames left to show it
  int16_t what;   // HIT_*
  int16_t bud;    // the bud's index in Buds, for HIT_BUD
  int16_t kind;   // the shot's kind, for HIT_SHOT
  int16_t x, y;   // where in the garden the shot struck, for HIT_SHOT
};
constexpr int16_t HIT_SHOWN_TICKS = 9;  // about half a second
extern HitRecord LastHit;
// GENTLE's safe time: ticks still to come in which nothing costs the bee a
// life. Set by a lost life under GENTLE only. Not part of the saved garden.
constexpr int16_t SAFE_TICKS = 27;  // about a second and a half
extern int16_t safe_ticks;

// Forgets the safe time and the last hit (a fresh start, a continue).
void clear_hit_and_safe_time();

// Puts every record back to its value at program start (tests use this; the
// game itself starts from static initialisation). Releases Buds.
void reset_world_records();

// ---- helpers ----
constexpr uint32_t TICKS_PER_SECOND = 18;
// A tick count as the clock shows it: whole seconds kept in 16 signed bits,
// as the clock always was, and minutes modulo an hour.
struct ClockFace {
  int minutes;
  int seconds;
};
ClockFace clock_face(uint32_t ticks);
// An integer from 1 to n, from the game's generator (world/random.h).
int roll(double n);
// 1 when x1 < px < x2 and y1 < py < y2 (strict), else 0.
int point_in_box(int px, int py, const Box& box);
// 1 when the box's x2 or x1 lies in [Vport.x, Vport.x + Vport.w].
int box_in_view(const Box& box);
int spawn_stinger(int16_t kind, int16_t x, int16_t y, int16_t dx, int16_t dy, int16_t life);
int spawn_plant_shot(int16_t kind, int16_t x, int16_t y, int16_t dx, int16_t dy, int16_t life);
void clear_stingers();
void clear_plant_shots();
// Prints the world to stderr for debugging: the buds, the spider, the bee,
// the view, the clock and the state. F12 on a desktop asks for it in play.
void dump_world();

// Sound effects leave the simulation as fire-and-forget numbers through this
// sink. The shell points it at the mixer; tests record into it. Null: silence.
using EffectSink = void (*)(int16_t effect, int16_t repeats);
extern EffectSink effect_sink;
inline void fire_effect(int16_t effect, int16_t repeats = 0) {
  if (effect_sink) effect_sink(effect, repeats);
}

// ---- garden set-up ----
// FRESH GARDEN's reset of the world, in its order: clock, view and bee, the
// buds, both shot pools, the respawn and the spider; then STATE_PLAY.
void start_fresh_garden();
// The bee at (160, 80) with five lives, where the game and a fresh garden start it.
void put_bee_at_start();
// Ends the process (status 1) when memory for the buds cannot be had.
void build_buds();
void respawn_bee();
void place_goal();
void reset_spider();
void spring_mix();

// ---- the tick ----
void update_world();
void fly_home();
