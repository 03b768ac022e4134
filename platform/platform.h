// The only code that knows it may not be on the handheld: desktop keys and
// pads become the handheld's joystick button events 0..18, shaped so a tap
// acts once; the window is scaled, titled and pauses; signals are recorded,
// and leaving execs the launcher.
#pragma once

#include <cstdint>

#include "platform/button_shaper.h"

union SDL_Event;

// Handheld button numbers.
enum : uint8_t {
  BTN_UP = 0, BTN_UP_LEFT = 1, BTN_LEFT = 2, BTN_DOWN_LEFT = 3, BTN_DOWN = 4, BTN_DOWN_RIGHT = 5,
  BTN_RIGHT = 6, BTN_UP_RIGHT = 7, BTN_START = 8, BTN_SELECT = 9, BTN_L = 10, BTN_R = 11,
  BTN_A = 12, BTN_B = 13, BTN_Y = 14, BTN_X = 15, BTN_VOL_UP = 16, BTN_VOL_DOWN = 17, BTN_CLICK = 18,
};

// ---- pacing (the schedule itself: platform/pacing.h) ----
// Sleep that keeps the pass on its steady schedule of `period_ms` slots.
uint32_t frame_time_left(uint32_t period_ms);

// The code of the SDL_USEREVENT that desktop input sends for F12: print the
// world to stderr (the debug dump). The handheld has no such button.
constexpr int WORLD_DUMP_EVENT = 1;

// Before SDL_Init: window scaling and game-controller hints the user has not set.
void platform_init();
// Every reader takes events through this instead of SDL_PollEvent. Returns 1
// with an event (desktop input already turned into joystick button events),
// 0 when nothing is pending. Never ends the process: a closed window is only
// recorded (window_closed), and nothing is taken from the queue after it.
int poll_event(SDL_Event* event);
// True once the player has closed the window (desktop input only; with
// passthrough the close arrives as an SDL_QUIT event).
bool window_closed();
// The pause's side of the same: it records a close it takes, and ends on any
// signal that has arrived.
void note_window_closed();
bool signal_arrived();
// Before the window opens: its title "Buzz" and the game's icon (desktop only).
void platform_window_setup();
// Draws the word under the paused mark (the font is the drawing's, so the
// shell hands it down).
struct SDL_Surface;
void platform_set_pause_label(void (*label)(SDL_Surface*));
// What the pause does to the sound, handed down by the shell from sound/.
void platform_set_pause_sound(void (*off)(), void (*on)());
// Which reader takes events from now on: play, or one that steps once per
// tap (menus, the guide, the name entry, the waits).
void platform_set_reader(Reader reader);
// The reader named last, and how many times a reader has been named: a new
// count is a new screen, or a new pass of play.
Reader current_reader();
uint64_t reader_starts();
// Throws away every event pending, the ones held back for a later pass too.
void discard_input();
// Desktop input passes through untranslated (handheld builds, and tests that
// push joystick events themselves).
void platform_set_passthrough(bool on);
// Signals: the handler only records; the main flow leaves.
void install_signal_handlers(void (*handler)(int));
// Once SDL is up and the screen open: every way out, exit_game's and any
// other, stops the audio device first, and a lost display connection ends
// the game with status 1 instead of a crash.
void guard_library_exits();
// Replaces the process with the handheld's launcher; exit status 0 if that fails.
[[noreturn]] void exec_launcher();
