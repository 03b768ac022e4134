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

// Before SDL_Init: window scaling and game-controller hints the user has not set.
void platform_init();
// Every reader takes events through this instead of SDL_PollEvent. Returns 1
// with an event (desktop input already turned into joystick button events),
// 0 when nothing is pending. Also answers a recorded signal or a window close.
int poll_event(SDL_Event* event);
// Before the window opens: its title "Buzz" and the game's icon (desktop only).
void platform_window_setup();
// Which reader takes events from now on: play, or one that steps once per
// tap (menus, the guide, the name entry, the waits).
void platform_set_reader(Reader reader);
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
