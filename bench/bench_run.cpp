#include "bench/bench_run.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "content/content.h"
#include "shell/shell.h"
#include "world/world.h"

namespace {

constexpr int kOpeningFrames = 1200;   // about 4000 pixels of the garden at full speed
constexpr int kSpiderFrames = 300;
int frame_index = 0;

void fresh_garden() {
  std::srand(12345);
  Clock = 0;
  Vport.x = 0;
  Bug.mood = Bug.score = Bug.percent = 0;
  Bug.dir = 0;
  Bug.timer = Bug.state = 0;
  Bug.x = 160;
  Bug.y = 80;
  Bug.level = 1;
  Bug.lives = 5;
  build_buds();
  clear_stingers();
  clear_plant_shots();
  respawn_bee();
  reset_spider();
  GameState = STATE_PLAY;
  speed = 0;
  steering = 0;
  high_run = 0;
}

// Jump to just before the spider's home, the view and the bee together.
void move_to_spider() {
  Bug.x = wrap16(Spider.home_x - 260);
  Bug.y = 150;
  Vport.x = wrap16(Bug.x - 160);
  Bug.state = 0;
  Bug.mood = 0;
  GameState = STATE_PLAY;
  reset_spider();
}

// Steering and buttons as a player might: mostly right, weaving up and down,
// firing in bursts in all three directions, sipping now and then.
void set_controls(int f) {
  const int phase = f % 96;
  uint16_t dir = DIR_RIGHT;
  if (phase < 20) dir |= DIR_DOWN;
  else if (phase >= 48 && phase < 64) dir |= DIR_UP;
  Bug.dir = dir;
  steering = 1;
  if (Bug.state != BUG_DYING && Bug.state != BUG_CAUGHT && Bug.state != BUG_HELD) {
    static const int16_t kActions[8] = {BUG_FIRE_AHEAD, BUG_FIRE_AHEAD, BUG_FIRE_UP, BUG_FLYING,
                                        BUG_FIRE_DOWN, BUG_SIPPING, BUG_FIRE_AHEAD, BUG_FLYING};
    Bug.state = kActions[(f / 12) % 8];
  }
  if (steering && speed <= 9) speed = wrap16(speed + 4);
}

// The benchmark measures frames of play, so a run that ends (the bee dies,
// is caught or finishes) goes straight back into play as CONTINUE would.
void keep_playing() {
  Bug.lives = 5;
  if (GameState != STATE_PLAY) {
    if (Bug.state == BUG_DYING || Bug.state == BUG_CAUGHT || Bug.state == BUG_HELD) respawn_bee();
    reset_spider();
    GameState = STATE_PLAY;
  }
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
  bench_restart();
  return true;
}

void bench_stop() {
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

int bench_script_frames() { return kOpeningFrames + kSpiderFrames; }

void bench_script_step() {
  if (frame_index == bench_script_frames()) bench_restart();
  if (frame_index == kOpeningFrames) move_to_spider();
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
