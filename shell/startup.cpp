// Start-up in its fixed order, and the one way out.
#include <SDL.h>
#include <SDL_gfxPrimitives.h>
#include <SDL_image.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>

#include "content/content.h"
#include "draw/draw.h"
#include "draw/sheet_blit.h"
#include "platform/exit.h"
#include "platform/platform.h"
#include "shell/loop_steps.h"
#include "shell/run_options.h"
#include "shell/shell.h"
#include "sound/sound.h"
#include "world/random.h"
#include "world/world.h"

SDL_Surface* screen = nullptr;
SDL_Joystick* joystick = nullptr;
SDL_Surface* sprite_sheet = nullptr;
SDL_Surface* booty_sheet = nullptr;
char* option_labels[OPTION_COUNT] = {nullptr, nullptr, nullptr, nullptr};

namespace {

volatile sig_atomic_t pending_signal = 0;

void allocate_option_labels() {
  for (char*& label : option_labels) {
    label = static_cast<char*>(std::calloc(OPTION_LABEL_SIZE, 1));
    if (!label) exit_game(-1);
  }
}

void start_sdl() {
  platform_init();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_JOYSTICK) < 0) {
    std::fprintf(stderr, "Init err: %s.\n", SDL_GetError());
    exit_game(1);
  }
  platform_window_setup();
  platform_set_pause_sound(hold_all_sound, release_all_sound);
  platform_set_pause_label([](SDL_Surface* s) { draw_text(s, 136, 130, "PAUSED", -1, FONT_MENU); });
  screen = SDL_SetVideoMode(320, 240, 24, 0);
  if (!screen) leave_to_launcher();
  guard_library_exits();
  // A desktop without a gamepad is the usual case, not an error.
  if (SDL_NumJoysticks() > 0) {
    joystick = SDL_JoystickOpen(0);
    if (!joystick) std::fprintf(stderr, "Err joystick: %s\n", SDL_GetError());
  }
  SDL_Rect whole{0, 0, 320, 240};
  SDL_SetClipRect(screen, &whole);
  SDL_ShowCursor(0);
}

void load_content() {
  open_audio();
  effect_sink = play_effect;
  load_font();
  if (starts_from_original_table()) load_top_ten();
  else load_top_ten_of(Rules);
  load_sprite_file();
  load_garden_file();
  build_buds();
  clear_stingers();
  clear_plant_shots();
}

void show_splash(const char* path, int16_t effect) {
  show_picture(screen, path);
  play_effect(effect, 0);
  wait_for_button();
}

SDL_Surface* load_sheet(const char* path) {
  SDL_Surface* sheet = load_picture(path);
  if (!sheet) std::fprintf(stderr, "Error loading %s: %s; it will not be drawn\n", path, SDL_GetError());
  // The sheets never change once loaded, so their opaque runs can be copied whole.
  sheet_blit_prepare(sheet);
  return sheet;
}

void show_splashes() {
  show_splash("bmp/brand.png", EFFECT_JINGLE);
  // Either sheet may be missing; every drawing step skips a null sheet.
  sprite_sheet = load_sheet("bmp/hummy.png");
  booty_sheet = load_sheet("bmp/booty.png");
  show_splash("bmp/zok.png", EFFECT_BLIP);
}

}  // namespace

void run_game() {
  install_signal_handlers(on_signal);
  Options.audio_ready = 1;
  Options.music_on = 0;
  Options.noise_on = 1;
  Options.track = 2;
  allocate_option_labels();
  write_option_labels();
  seed_random(run_seed());
  start_sdl();
  load_content();
  put_bee_at_start();
  Options.music_on = 1;
  GameState = STATE_MAIN_MENU;
  show_splashes();
  update_world();
  boxColor(screen, 0, 0, 319, 239, 0x000000FF);
  next_track();
  pause_music();
  garden_menu_cursor = 0;
  options_menu_cursor = 0;
  if (rules_question_due()) ask_rules();
  run_frame_loop();
  show_splash("bmp/farewell.png", EFFECT_BLIP);
  leave_to_launcher();
}

void leave_to_launcher() {
  const int replay_status = finish_run();
  free_font();
  close_audio();
  free_content();
  SDL_Quit();
  if (replay_status >= 0) exit_game(replay_status);  // a replay ends here, not in the launcher
  exec_launcher();
}

// Runs inside the signal: only records it, so the leave never starts while
// the main flow holds a lock the signal interrupted. The main flow may be
// blocked inside a library, so a watchdog ends the game if it cannot.
void on_signal(int sig) {
  pending_signal = sig;
  arm_exit_watchdog(sig);
}

void leave_if_signalled() {
  const int sig = pending_signal;
  if (sig == 0) return;
  pending_signal = 0;
  signal_reported();
  write_signal_lines(sig);
  leave_to_launcher();
}
