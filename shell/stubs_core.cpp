/*
 * Gives the shell's globals and functions bodies that do nothing, return fixed values or end the
 * process at once, so code calling the shell links and runs without start-up, a frame loop or
 * controller input.
 */
#include <SDL.h>
#include <cstdlib>
#include "shell/shell.h"
// placeholder bodies, replaced by the shell
SDL_Surface* screen = nullptr;
SDL_Joystick* joystick = nullptr;
SDL_Surface* sprite_sheet = nullptr;
SDL_Surface* booty_sheet = nullptr;
char* option_labels[3] = {nullptr, nullptr, nullptr};
// Both ways out end the process with status 0 straight away, with no font, audio or SDL shutdown
// first.
void run_game() { std::exit(0); }
void leave_to_launcher() { std::exit(0); }
void on_signal(int) {}
void service_pending_signal() {}
int16_t volume_step = 0;
uint32_t frame_deadline = 0;
int16_t garden_menu_cursor = 0;
int16_t options_menu_cursor = 0;
const char* const garden_menu_items[4] = {"FRESH GARDEN", "LOAD GARDEN", "SAVE GARDEN", "CONTINUE"};
const char* const main_menu_items[4] = {"START BUZZING", "SPRING MIX", "CHECK THE GUIDE", "OPTIONS"};
const char* const main_menu_items_short[3] = {"START BUZZING", "CHECK THE GUIDE", "OPTIONS"};
void run_frame_loop() {}
void run_pass() {}
uint32_t frame_time_left(uint32_t) { return 0; }
void draw_corner_mark() {}
void draw_scene(int16_t) {}
void draw_heads_up(bool) {}
void read_play_input() {}
void wait_for_button() {}
// -2 is the header's leave code, so every page-turn wait answers leave.
int16_t wait_for_page_turn() { return -2; }
