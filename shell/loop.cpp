// The GameState loop: one pass per frame of play, menus that hold the pass
// until the player chooses, and the screens that run to their end.
#include <SDL.h>

#include <cstdio>

#include "content/content.h"
#include "draw/draw.h"
#include "draw/sheet_blit.h"
#include "platform/platform.h"
#include "platform/replay.h"
#include "shell/loop_steps.h"
#include "shell/run_options.h"
#include "shell/shell.h"
#include "sound/sound.h"
#include "world/world.h"

int16_t volume_step = 0;
int16_t garden_menu_cursor = 0;
int16_t options_menu_cursor = 0;
const char* const garden_menu_items[4] = {"FRESH GARDEN", "LOAD GARDEN", "SAVE GARDEN", "CONTINUE"};
const char* const main_menu_items[4] = {"START BUZZING", "SPRING MIX", "CHECK THE GUIDE", "OPTIONS"};
const char* const main_menu_items_short[3] = {"START BUZZING", "CHECK THE GUIDE", "OPTIONS"};

namespace {

constexpr uint32_t FRAME_PERIOD = 55;
constexpr uint32_t NOTICE_MS = 2000;

// The rules this run has been played under: once any of it was gentle, its
// result goes to the gentle table, whatever OPTIONS says by its end.
int16_t run_rules = RULES_ORIGINAL;

// ---- scene layers ----

enum Layer : uint8_t { GARDEN, BUDS, SPIDER, BEE, HOME_FRONT, LIVES, GOAL, SWEEPER, BLOWN_AWAY, END };

struct SceneRow {
  int16_t state;
  Layer layers[8];
};

constexpr SceneRow SCENES[] = {
    {STATE_PLAY, {GARDEN, BUDS, SPIDER, BEE, HOME_FRONT, LIVES, END}},
    {STATE_TRAPPED, {GARDEN, BEE, BUDS, SPIDER, HOME_FRONT, LIVES, END}},
    {STATE_HOMECOMING, {GARDEN, BUDS, BEE, LIVES, GOAL, HOME_FRONT, END}},
    {STATE_OUT_OF_LIVES, {GARDEN, BUDS, LIVES, SPIDER, BEE, SWEEPER, HOME_FRONT, END}},
    {STATE_BLOWN_AWAY, {GARDEN, BUDS, SPIDER, BLOWN_AWAY, HOME_FRONT, LIVES, END}},
    {STATE_MAIN_MENU, {GARDEN, BUDS, SPIDER, HOME_FRONT, LIVES, END}},
    {STATE_GARDEN_MENU, {GARDEN, BUDS, SPIDER, HOME_FRONT, LIVES, END}},
    {STATE_OPTIONS, {GARDEN, BUDS, SPIDER, HOME_FRONT, LIVES, END}},
};

void draw_layer(Layer layer, int16_t& home) {
  switch (layer) {
    case GARDEN: draw_garden(screen, sprite_sheet); break;
    case BUDS: home = draw_buds(screen, sprite_sheet); break;
    case SPIDER: draw_spider(screen, sprite_sheet); break;
    case BEE: draw_bee(screen, sprite_sheet); break;
    case HOME_FRONT:
      if (home != 0) draw_bud_sprite(screen, sprite_sheet, home);
      break;
    case LIVES: draw_lives(screen, sprite_sheet); break;
    case GOAL: draw_goal(screen, booty_sheet); break;
    case SWEEPER: draw_sweeper(screen, sprite_sheet); break;
    case BLOWN_AWAY: draw_blown_away(screen, sprite_sheet); break;
    case END: break;
  }
}

// ---- the time-advancing states ----

struct TimedStep {
  int16_t state;
  bool tick_clock;
  bool ramp_speed;
  bool read_controls;  // the pending volume change, then read_play_input
  bool homing;         // fly_home in place of update_world
};

constexpr TimedStep TIMED_STEPS[] = {
    {STATE_PLAY, true, true, true, false},
    {STATE_TRAPPED, true, false, true, false},
    {STATE_HOMECOMING, false, false, false, true},
    {STATE_OUT_OF_LIVES, true, false, false, false},
    {STATE_BLOWN_AWAY, true, false, false, false},
};

const TimedStep* timed_step(int16_t state) {
  for (const TimedStep& step : TIMED_STEPS)
    if (step.state == state) return &step;
  return nullptr;
}

void ramp_speed() {
  if (!steering) speed = 0;
  else if (speed <= 9) speed = wrap16(speed + 4);
}

// Trapped passes are paced like the others; unpaced they would run many
// times too fast on anything quicker than the handheld.
void run_timed_step(const TimedStep& step) {
  if (Rules == RULES_GENTLE) run_rules = RULES_GENTLE;
  if (step.tick_clock) ++Clock;
  if (step.ramp_speed) ramp_speed();
  if (step.read_controls) {
    if (volume_step != 0) change_volume(volume_step);
    read_play_input();
  }
  if (step.homing) fly_home();
  else update_world();
  draw_scene(step.state);
  draw_heads_up(step.state == STATE_PLAY);
  SDL_Flip(screen);
  platform_sleep(frame_time_left(FRAME_PERIOD));
}

// ---- clock display ----


int unsigned_score() { return static_cast<uint16_t>(Bug.score); }

// ---- the menu states ----

void resume_music_if_on() {
  if (Options.music_on) resume_music();
}

void run_main_menu() {
  draw_scene(STATE_MAIN_MENU);
  pause_music();
  if (garden_done) {
    act_on_main_menu(run_menu(screen, main_menu_items, 0, 4), 4);
  } else {
    act_on_main_menu(run_menu(screen, main_menu_items_short, 0, 3), 3);
  }
}

void run_garden_menu() {
  draw_scene(STATE_GARDEN_MENU);
  pause_music();
  act_on_garden_menu(run_menu(screen, garden_menu_items, garden_menu_cursor, garden_menu_count()));
}

void run_options_menu() {
  write_option_labels();
  draw_scene(STATE_OPTIONS);
  act_on_options_menu(run_menu(screen, option_labels, options_menu_cursor, OPTION_COUNT));
}

void fresh_garden() {
  start_fresh_garden();
  run_rules = RULES_ORIGINAL;
  resume_music_if_on();
}

void continue_garden() {
  GameState = STATE_PLAY;
  if (Bug.lives == 0) {
    respawn_bee();
    reset_spider();
  }
  resume_music_if_on();
}

// What LOAD GARDEN found, in the words the garden menu shows.
const char* load_notice(SaveLoad found) {
  switch (found) {
    case SaveLoad::whole: return "LOADED";
    case SaveLoad::nothing: return "NOTHING TO LOAD";
    case SaveLoad::part: return "LOADED IN PART";
    case SaveLoad::failed: break;
  }
  return "NOT LOADED";
}

int16_t toggled(int16_t flag) { return flag == 0 ? 1 : 0; }

// ---- results ----

void show_missed_top_ten() {
  discard_pending_events();
  pause_music();
  show_picture(screen, "bmp/tentry.png");
  char line[48];
  draw_text(screen, 59, 90, "BUZZED OUT OF THE TOP TEN", -1, FONT_RESULTS);
  const ClockFace face = clock_face(Clock);
  std::snprintf(line, sizeof line, "TIME %02d:%02d SCORE %4d", face.minutes, face.seconds, unsigned_score());
  draw_text(screen, 59, 110, line, -1, FONT_RESULTS);
  std::snprintf(line, sizeof line, "%3d PERCENT", Bug.percent);
  draw_text(screen, 59, 130, line, -1, FONT_RESULTS);
  play_effect(EFFECT_BLIP, 0);
  draw_corner_mark();
  SDL_Flip(screen);
  wait_for_button();
}

// The name was taken but the table could not be written, or was written
// without its lock: the player is told before the main menu, on the name
// entry's own picture.
void show_top_ten_notice(const char* first, const char* second, const char* third) {
  show_picture(screen, "bmp/tentry.png");
  draw_text(screen, 59, 90, first, -1, 10);
  draw_text(screen, 59, 110, second, -1, 10);
  draw_text(screen, 59, 130, third, -1, 10);
  draw_corner_mark();
  SDL_Flip(screen);
  wait_for_button();
}

void run_results() {
  fade_to_white(screen);
  if (top_ten_rules() != run_rules) load_top_ten_of(run_rules);
  record_result();
  note_run_result();
  switch (run_name_entry(screen)) {
    case NAME_ENTERED:
      play_effect(EFFECT_FANFARE, 0);
      discard_pending_events();
      if (!top_ten_written())
        show_top_ten_notice("TOP TEN NOT SAVED", "THE TABLE COULD NOT", "BE WRITTEN");
      else if (top_ten_lock_was_busy())
        show_top_ten_notice("TOP TEN SAVED BUT", "ANOTHER GAME HELD", "THE TABLE TOO LONG");
      break;
    case NAME_NOT_ENTERED: show_missed_top_ten(); break;
    case NAME_ABANDONED: leave_to_launcher();
  }
  Bug.score = 0;
  GameState = STATE_MAIN_MENU;
  run_rules = RULES_ORIGINAL;
  // The guide shows the table of the rules in play.
  if (top_ten_rules() != Rules) load_top_ten_of(Rules);
}

}  // namespace

void write_option_labels() {
  std::snprintf(option_labels[0], OPTION_LABEL_SIZE, "TURN MUSIC %s", Options.music_on ? "OFF" : "ON");
  std::snprintf(option_labels[1], OPTION_LABEL_SIZE, "TURN NOISE %s", Options.noise_on ? "OFF" : "ON");
  std::snprintf(option_labels[2], OPTION_LABEL_SIZE, "TRACK %d", Options.track - 2);
  std::snprintf(option_labels[3], OPTION_LABEL_SIZE, "RULES %s", Rules == RULES_GENTLE ? "GENTLE" : "ORIGINAL");
}

int16_t garden_menu_count() { return Bug.score != 0 ? 4 : 3; }

void act_on_main_menu(int16_t result, int16_t count) {
  // The short menu lacks SPRING MIX; line its results up with the full one.
  if (count == 3 && result >= 1) result = wrap16(result + 1);
  switch (result) {
    case 0: GameState = STATE_GARDEN_MENU; break;
    case 1:
      spring_mix();
      run_rules = RULES_ORIGINAL;
      GameState = STATE_GARDEN_MENU;
      break;
    case 2: GameState = STATE_GUIDE; break;
    case 3: GameState = STATE_OPTIONS; break;
    default: GameState = STATE_QUIT; break;
  }
}

void act_on_garden_menu(int16_t result) {
  switch (result) {
    case 0: fresh_garden(); break;
    case 1:
      show_menu_notice(load_notice(load_garden()), NOTICE_MS);
      // The goal is otherwise placed only by a respawn; a garden loaded and
      // continued with lives left would fly home to (0, 0), off the garden.
      place_goal();
      GameState = STATE_GARDEN_MENU;
      break;
    case 2:
      show_menu_notice(save_garden() ? "SAVED" : "NOT SAVED", NOTICE_MS);
      GameState = STATE_GARDEN_MENU;
      break;
    case 3: continue_garden(); break;
    default: GameState = STATE_MAIN_MENU; return;
  }
  garden_menu_cursor = 3;
}

void act_on_options_menu(int16_t result) {
  switch (result) {
    case 0:
      Options.music_on = toggled(Options.music_on);
      if (Options.music_on == 0) stop_effect(EFFECT_HIT);
      break;
    case 1: Options.noise_on = toggled(Options.noise_on); break;
    case 2: next_track(); break;
    case 3: choose_rules(Rules == RULES_GENTLE ? RULES_ORIGINAL : RULES_GENTLE); break;
    default: GameState = STATE_MAIN_MENU; return;
  }
  options_menu_cursor = result;
}

void run_frame_loop() {
  do {
    run_pass();
  } while (GameState != STATE_QUIT);
}

void run_pass() {
  leave_if_signalled();
  if (const TimedStep* step = timed_step(GameState)) {
    run_timed_step(*step);
    return;
  }
  switch (GameState) {
    case STATE_MAIN_MENU: run_main_menu(); break;
    case STATE_GARDEN_MENU: run_garden_menu(); break;
    case STATE_OPTIONS: run_options_menu(); break;
    case STATE_GUIDE:
      run_guide();
      GameState = STATE_MAIN_MENU;
      break;
    case STATE_RESULTS: run_results(); break;
    case STATE_QUIT: break;
    default: GameState = STATE_MAIN_MENU; break;  // no step of its own: back to safe ground
  }
}

void draw_corner_mark() {
  if (!sprite_sheet) return;
  SDL_Rect from{195, 43, 25, 16};
  SDL_Rect to{292, 222, 25, 16};
  if (blit_surface(sprite_sheet, &from, screen, &to) < 0) report_blit_failure();
}

void draw_scene(int16_t state) {
  for (const SceneRow& row : SCENES) {
    if (row.state != state) continue;
    int16_t home = 0;
    for (Layer layer : row.layers) {
      if (layer == END) break;
      draw_layer(layer, home);
    }
    return;
  }
}

void format_heads_up(char* out, size_t size, bool play) {
  const ClockFace face = clock_face(Clock);
  std::snprintf(out, size, play ? "%02d:%02d    %4d" : "%02d:%02d     %4d", face.minutes, face.seconds,
                unsigned_score());
}

void draw_heads_up(bool play) {
  char line[32];
  format_heads_up(line, sizeof line, play);
  draw_text(screen, 108, 3, line, -1, FONT_HEADS_UP);
  draw_rules_mark();
}
