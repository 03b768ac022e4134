#include "bench/bench_run.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "content/content.h"
#include "draw/draw.h"
#include "draw/sheet_blit.h"
#include "shell/shell.h"
#include "world/random.h"
#include "world/world.h"

namespace {

// The garden scrolls on by itself at 3 pixels a frame, so the opening covers
// about 3600 pixels while the bee weaves about the screen; the spider stretch
// hovers the bee at the left edge, where steering left holds the view still.
constexpr int OPENING_FRAMES = 1200;
constexpr int SPIDER_FRAMES = 300;
constexpr int16_t HOVER_X = 36;      // the bee's screen x during the spider stretch
constexpr int16_t HOME_ON_SCREEN = 250;
int frame_index = 0;

void fresh_garden() {
  seed_random(12345);
  start_fresh_garden();
  Bug.y = 90;
  speed = 0;
  steering = 0;
  high_run = 0;
}

bool at_spider() { return frame_index >= OPENING_FRAMES; }

// The spider's home near the right of the screen, the bee at the left edge.
void move_to_spider() {
  Vport.x = wrap16(Spider.home_x - HOME_ON_SCREEN);
  Bug.x = wrap16(Vport.x + HOVER_X);
  Bug.y = 150;
  Bug.state = 0;
  Bug.mood = 0;
  GameState = STATE_PLAY;
  clear_stingers();
  clear_plant_shots();
  reset_spider();
}

// Horizontal steering for one frame. Opening: right and left in turn so the
// bee crosses the screen both ways. Spider stretch: one frame in four to the
// left, which cancels the scroll while the bee is at the left edge.
uint16_t horizontal(int f) {
  if (at_spider()) return f % 4 == 0 ? DIR_LEFT : 0;
  const int phase = f % 64;
  if (phase < 8) return DIR_RIGHT;
  if (phase >= 32 && phase < 40) return DIR_LEFT;
  return 0;
}

// Down and up in equal measure, between about y 90 and y 210, out of the top
// band where sideways flight would blow the bee away.
uint16_t vertical(int f) {
  const int phase = f % 80;
  if (phase < 10) return DIR_DOWN;
  if (phase >= 40 && phase < 50) return DIR_UP;
  return 0;
}

// Firing in bursts in all three directions, sipping now and then.
void set_controls(int f) {
  Bug.dir = horizontal(f) | vertical(f);
  steering = 1;
  static const int16_t ACTIONS[8] = {BUG_FIRE_AHEAD, BUG_FIRE_AHEAD, BUG_FIRE_UP, BUG_FLYING,
                                      BUG_FIRE_DOWN,  BUG_SIPPING,    BUG_FIRE_AHEAD, BUG_FLYING};
  // At the spider: at the web ahead, and up at the spider on the top edge.
  static const int16_t SPIDER_ACTIONS[4] = {BUG_FIRE_AHEAD, BUG_FIRE_UP, BUG_FIRE_AHEAD, BUG_FLYING};
  Bug.state = at_spider() ? SPIDER_ACTIONS[(f / 12) % 4] : ACTIONS[(f / 12) % 8];
  if (speed <= 9) speed = wrap16(speed + 4);
}

// The benchmark measures frames of play, so a bee that dies, is caught, is
// blown away or gets home is put straight back into play where the view is.
void keep_playing() {
  Bug.lives = 5;
  const int16_t s = Bug.state;
  const bool lost = s == BUG_DYING || s == BUG_CAUGHT || s == BUG_HELD;
  if (GameState == STATE_PLAY && !lost) return;
  if (at_spider()) {
    move_to_spider();
    return;
  }
  Bug.x = wrap16(Vport.x + 100);
  Bug.y = 150;
  Bug.state = Bug.mood = Bug.timer = 0;
  high_run = 0;
  GameState = STATE_PLAY;
}

}  // namespace

bool bench_start() {
  if (chdir(BUZZ_GAME_DIR) != 0) {
    std::fprintf(stderr, "cannot enter %s\n", BUZZ_GAME_DIR);
    return false;
  }
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (SDL_Init(SDL_INIT_VIDEO) < 0) {
    std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
    return false;
  }
  screen = SDL_SetVideoMode(320, 240, 24, 0);
  if (!screen) {
    std::fprintf(stderr, "SDL_SetVideoMode: %s\n", SDL_GetError());
    return false;
  }
  load_font();
  load_sprite_file();
  load_garden_file();
  sprite_sheet = IMG_Load("bmp/hummy.png");
  booty_sheet = IMG_Load("bmp/booty.png");
  if (!sprite_sheet || !booty_sheet || !Flowerbed) {
    std::fprintf(stderr, "the game's content is missing in %s\n", BUZZ_GAME_DIR);
    return false;
  }
  // As the game does with its sheets once loaded.
  sheet_blit_prepare(sprite_sheet);
  sheet_blit_prepare(booty_sheet);
  bench_restart();
  return true;
}

void bench_stop() {
  sheet_blit_forget(sprite_sheet);
  sheet_blit_forget(booty_sheet);
  SDL_FreeSurface(sprite_sheet);
  SDL_FreeSurface(booty_sheet);
  sprite_sheet = booty_sheet = nullptr;
  free_font();
  free_content();
  SDL_Quit();
}

void bench_restart() {
  fresh_garden();
  frame_index = 0;
}

int bench_script_frames() { return OPENING_FRAMES + SPIDER_FRAMES; }

void bench_script_step() {
  if (frame_index == bench_script_frames()) bench_restart();
  if (frame_index == OPENING_FRAMES) move_to_spider();
  keep_playing();
  ++Clock;
  set_controls(frame_index);
  ++frame_index;
}

__attribute__((noinline)) void bench_tick() { update_world(); }

__attribute__((noinline)) void bench_draw() {
  draw_scene(STATE_PLAY);
  draw_heads_up(true);
}

__attribute__((noinline)) void bench_flip() { SDL_Flip(screen); }

namespace {

bool bud_in_view(const Bud& bud) {
  const Rect& f = sprite_frame(bud.kind);
  const int16_t x1 = wrap16(bud.x - (f.w >> 1)), y1 = wrap16(bud.y - (f.h >> 1));
  return box_in_view(Box{x1, y1, wrap16(x1 + f.w), wrap16(y1 + f.h)}) != 0;
}

void tally_bud(BenchTally& t, const Bud& bud) {
  ++t.buds_in_view;
  if (bud.burst <= 19) ++t.bud_bursts;
  switch (bud.kind) {
    case BUD_DROPPER: ++t.droppers_in_view; break;
    case BUD_SNAPPER: ++t.snappers_in_view; break;
    case BUD_SPIDER_HOME:
      ++t.web_frames;
      for (const WebStrand& s : Web) t.web_strands += s.hits <= 4;
      break;
    default: ++t.stalks_in_view; break;
  }
}

}  // namespace

void bench_tally(BenchTally& t) {
  ++t.frames;
  for (int i = 0; Buds && i < bud_count; ++i)
    if (bud_in_view(Buds[i])) tally_bud(t, Buds[i]);
  for (const Shot& s : Stingers) t.stingers += s.kind != 0;
  for (const Shot& s : PlantShots) t.plant_shots += s.kind != 0;
  const Box view = {Vport.x, Vport.y, wrap16(Vport.x + Vport.w), wrap16(Vport.h)};
  if (point_in_box(Spider.x, Spider.y, view)) {
    ++t.spider_frames;
    t.spider_bursts += Spider.burst <= 9;
  }
  t.sipping_frames += Bug.state == BUG_SIPPING;
}

void bench_print_tally(const BenchTally& t) {
  const double n = t.frames > 0 ? static_cast<double>(t.frames) : 1.0;
  std::printf("%ld frames; per frame on average:\n", t.frames);
  const struct {
    const char* what;
    long count;
  } rows[] = {
      {"buds in view", t.buds_in_view},       {"  with swaying stalks", t.stalks_in_view},
      {"  droppers (stem tiles)", t.droppers_in_view}, {"  snappers", t.snappers_in_view},
      {"  bud bursts", t.bud_bursts},         {"stingers in flight", t.stingers},
      {"plant shots in flight", t.plant_shots}, {"spider in view", t.spider_frames},
      {"  spider bursts", t.spider_bursts},   {"spider home and web in view", t.web_frames},
      {"  web strands standing", t.web_strands}, {"bee sipping", t.sipping_frames},
  };
  for (const auto& r : rows) std::printf("  %-30s %6.2f\n", r.what, static_cast<double>(r.count) / n);
}
