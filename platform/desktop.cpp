// Desktop input becomes the handheld's joystick button events, so every reader
// in the shell sees the same numbers wherever the game runs.
#include <SDL.h>
#include <SDL_image.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <deque>

#include "platform/button_shaper.h"
#include "platform/exit.h"
#include "platform/pause.h"
#include "platform/platform.h"
#include "platform/regular_file.h"
#include "platform/replay.h"
#include "platform/stick_keys.h"

namespace {

#ifdef BUZZ_HANDHELD
bool passthrough = true;
#else
bool passthrough = false;
#endif

constexpr int BUTTONS = BTN_CLICK + 1;
constexpr int DEAD_ZONE = 12000;

// Button numbers of a pad as sdl12-compat presents it in the standard
// game-controller layout, and its left stick's axes.
enum : uint8_t {
  PAD_SOUTH = 0, PAD_EAST = 1, PAD_WEST = 2, PAD_NORTH = 3, PAD_BACK = 4, PAD_GUIDE = 5, PAD_START = 6,
  PAD_LEFT_STICK = 7, PAD_RIGHT_STICK = 8, PAD_LEFT_SHOULDER = 9, PAD_RIGHT_SHOULDER = 10,
  PAD_DPAD_UP = 11, PAD_DPAD_DOWN = 12, PAD_DPAD_LEFT = 13, PAD_DPAD_RIGHT = 14, PAD_BUTTONS = 21,
};
enum : uint8_t { AXIS_LEFT_X = 0, AXIS_LEFT_Y = 1 };
constexpr int NONE = -1;

struct KeyButton {
  SDLKey key;
  uint8_t button;
};

// Keys other than the steering keys (those are one stick: stick_keys.h).
constexpr KeyButton KEYS[] = {
    {SDLK_a, BTN_A},            {SDLK_b, BTN_B},              {SDLK_x, BTN_X},
    {SDLK_y, BTN_Y},            {SDLK_SPACE, BTN_B},          {SDLK_RETURN, BTN_START},
    {SDLK_ESCAPE, BTN_SELECT},  {SDLK_BACKSPACE, BTN_SELECT}, {SDLK_l, BTN_L},
    {SDLK_r, BTN_R},            {SDLK_EQUALS, BTN_VOL_UP},    {SDLK_PLUS, BTN_VOL_UP},
    {SDLK_KP_PLUS, BTN_VOL_UP}, {SDLK_MINUS, BTN_VOL_DOWN},   {SDLK_KP_MINUS, BTN_VOL_DOWN},
    {SDLK_c, BTN_CLICK},        {SDLK_KP5, BTN_CLICK},
};

// Pad buttons other than the d-pad. The face buttons go by the letters most
// pads print on them (south A, east B, west X, north Y), so the menu legend
// reads true on the pad.
constexpr int PAD_BUTTON_MAP[PAD_BUTTONS] = {
    BTN_A, BTN_B, BTN_X, BTN_Y, BTN_SELECT, NONE, BTN_START, BTN_CLICK, NONE, BTN_L, BTN_R,
    NONE, NONE, NONE, NONE, NONE, NONE, NONE, NONE, NONE, NONE,
};

std::deque<SDL_Event> ready;
InputSource input_source = nullptr;
uint64_t reader_count = 0;
ButtonShaper shaper;
int held[BUTTONS];                 // how many keys and pad controls hold each button
bool key_down[SDLK_LAST];
bool closed = false;  // the window was closed: nothing more is taken
volatile sig_atomic_t signal_seen = 0;
void (*signal_handler)(int) = nullptr;

// Runs inside the signal: records it for the pause and hands it on.
void record_signal(int sig) {
  signal_seen = sig;
  if (signal_handler) signal_handler(sig);
}
bool pad_down[PAD_BUTTONS];
int stick_x, stick_y;
StickKeys stick_keys;
int direction = NONE;              // the stick button that keys, d-pad or stick now hold

void hold(int button) {
  if (button < 0 || held[button]++ > 0) return;
  shaper.press(static_cast<uint8_t>(button), SDL_GetTicks());
}

void let_go(int button) {
  if (button < 0 || held[button] == 0 || --held[button] > 0) return;
  shaper.release(static_cast<uint8_t>(button));
}

int key_button(SDLKey key) {
  for (const KeyButton& k : KEYS)
    if (k.key == key) return k.button;
  return NONE;
}

int sign_past_dead_zone(int v) { return v > DEAD_ZONE ? 1 : v < -DEAD_ZONE ? -1 : 0; }

// The steering keys win while any is down, then the d-pad, then the stick.
int stick_direction() {
  const int keys = stick_keys.direction();
  if (keys != NONE) return keys;
  int dx = pad_down[PAD_DPAD_RIGHT] - pad_down[PAD_DPAD_LEFT];
  int dy = pad_down[PAD_DPAD_DOWN] - pad_down[PAD_DPAD_UP];
  if (dx == 0 && dy == 0) {
    dx = sign_past_dead_zone(stick_x);
    dy = sign_past_dead_zone(stick_y);
  }
  return stick_button(dx, dy);
}

// A stick moving from one position to another lets go of the old one, then
// presses the new one.
void update_direction() {
  const int now = stick_direction();
  if (now == direction) return;
  let_go(direction);
  direction = now;
  hold(direction);
}

// Everything the player held is let go: the game sees the releases once it
// runs again, and keys still down must be pressed anew.
void forget_held_input() {
  shaper.clear();
  for (int& h : held) h = 0;
  for (bool& k : key_down) k = false;
  for (bool& p : pad_down) p = false;
  stick_x = stick_y = 0;
  stick_keys = StickKeys{};
  direction = NONE;
}

bool is_pause_key(SDLKey key) { return key == SDLK_p || key == SDLK_PAUSE; }

// F12: a developer's look at the world, taken by the play reader.
void ask_for_world_dump() {
  SDL_Event e{};
  e.type = SDL_USEREVENT;
  e.user.type = SDL_USEREVENT;
  e.user.code = WORLD_DUMP_EVENT;
  ready.push_back(e);
}

void on_key(const SDL_KeyboardEvent& k, bool down) {
  const SDLKey key = k.keysym.sym;
  if (key <= 0 || key >= SDLK_LAST || key_down[key] == down) return;
  key_down[key] = down;
  if (key == SDLK_F11) {
    if (down) SDL_WM_ToggleFullScreen(SDL_GetVideoSurface());
  } else if (key == SDLK_F12) {
    if (down) ask_for_world_dump();
  } else if (is_pause_key(key)) {
    if (down) {
      forget_held_input();
      run_pause(PauseCause::key);
    }
  } else if (stick_keys.change(key, down)) {
    update_direction();
  } else if (down) {
    hold(key_button(key));
  } else {
    let_go(key_button(key));
  }
}

#ifdef __EMSCRIPTEN__
// The browser numbers a pad's buttons in its own standard layout; this puts
// them where sdl12-compat has them (shoulders, back, start, sticks, d-pad;
// the triggers have no place).
uint8_t pad_button_from_browser(uint8_t button) {
  constexpr uint8_t NO_BUTTON = PAD_BUTTONS;
  constexpr uint8_t FROM_BROWSER[] = {
      PAD_SOUTH,      PAD_EAST,        PAD_WEST,        PAD_NORTH,      PAD_LEFT_SHOULDER, PAD_RIGHT_SHOULDER,
      NO_BUTTON,      NO_BUTTON,       PAD_BACK,        PAD_START,      PAD_LEFT_STICK,    PAD_RIGHT_STICK,
      PAD_DPAD_UP,    PAD_DPAD_DOWN,   PAD_DPAD_LEFT,   PAD_DPAD_RIGHT, PAD_GUIDE,
  };
  return button < sizeof FROM_BROWSER ? FROM_BROWSER[button] : NO_BUTTON;
}
#endif

void on_pad_button(uint8_t button, bool down) {
#ifdef __EMSCRIPTEN__
  button = pad_button_from_browser(button);
#endif
  if (button >= PAD_BUTTONS || pad_down[button] == down) return;
  pad_down[button] = down;
  if (button >= PAD_DPAD_UP && button <= PAD_DPAD_RIGHT) {
    update_direction();
  } else if (down) {
    hold(PAD_BUTTON_MAP[button]);
  } else {
    let_go(PAD_BUTTON_MAP[button]);
  }
}

void on_pad_axis(uint8_t axis, int value) {
  if (axis == AXIS_LEFT_X) stick_x = value;
  else if (axis == AXIS_LEFT_Y) stick_y = value;
  else return;
  update_direction();
}

void on_active(const SDL_ActiveEvent& a) {
  if (a.gain || !(a.state & (SDL_APPINPUTFOCUS | SDL_APPACTIVE))) return;
  forget_held_input();
  run_pause(PauseCause::focus);
}

#ifdef __EMSCRIPTEN__
// The browser's SDL tells of a hidden tab as a window event, not as SDL 1.2's
// active event.
void on_window(const SDL_WindowEvent& w) {
  if (w.event != SDL_WINDOWEVENT_HIDDEN) return;
  forget_held_input();
  run_pause(PauseCause::focus);
}
#endif

void translate(const SDL_Event& e) {
  switch (e.type) {
#ifdef __EMSCRIPTEN__
    case SDL_WINDOWEVENT: on_window(e.window); break;
#endif
    case SDL_QUIT: closed = true; break;
    case SDL_KEYDOWN: on_key(e.key, true); break;
    case SDL_KEYUP: on_key(e.key, false); break;
    case SDL_JOYBUTTONDOWN: on_pad_button(e.jbutton.button, true); break;
    case SDL_JOYBUTTONUP: on_pad_button(e.jbutton.button, false); break;
    case SDL_JOYAXISMOTION: on_pad_axis(e.jaxis.axis, e.jaxis.value); break;
    case SDL_ACTIVEEVENT: on_active(e.active); break;
    default: break;  // the handheld has nothing else to say
  }
}

SDL_Event joy_event(const ButtonEvent& b) {
  SDL_Event e{};
  e.type = b.down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
  e.jbutton.type = e.type;
  e.jbutton.which = 0;
  e.jbutton.button = b.button;
  e.jbutton.state = b.down ? SDL_PRESSED : SDL_RELEASED;
  return e;
}

}  // namespace

void platform_init() {
#ifdef __EMSCRIPTEN__
  // The browser's C library starts with a umask of 0777, under which every
  // file the game writes could never be read again.
  umask(022);
#endif
#ifndef BUZZ_HANDHELD
  setenv("SDL12COMPAT_WINDOW_SCALING", "3", 0);
  setenv("SDL12COMPAT_SCALE_METHOD", "nearest", 0);
  setenv("SDL12COMPAT_USE_GAME_CONTROLLERS", "1", 0);
#endif
}

void platform_window_setup() {
#ifndef BUZZ_HANDHELD
  SDL_WM_SetCaption("Buzz", "Buzz");
  SDL_RWops* stream = open_regular_stream("bmp/icon.png");
  if (SDL_Surface* icon = stream ? IMG_Load_RW(stream, 1) : nullptr) {
    SDL_WM_SetIcon(icon, nullptr);
    SDL_FreeSurface(icon);
  }
#endif
}

namespace {

#ifdef __EMSCRIPTEN__
// A browser shows a pad to the page only once one of its buttons is pressed,
// never at the start; the first pad shown is opened then. (That first press
// only wakes it.) The page's list of pads is looked at a few times a second,
// not at every poll: a wait polls a thousand times a second.
void open_pad_once_shown() {
  static SDL_Joystick* pad = nullptr;
  static Uint32 looked = 0;
  if (pad) return;
  const Uint32 now = SDL_GetTicks();
  if (looked != 0 && now - looked < 100) return;
  looked = now;
  for (int i = 0; !pad && i < SDL_NumJoysticks(); ++i) pad = SDL_JoystickOpen(i);
}
#endif

int live_poll_event(SDL_Event* event) {
  if (passthrough) return SDL_PollEvent(event);
  if (closed) return 0;
#ifdef __EMSCRIPTEN__
  open_pad_once_shown();
#endif
  // Everything the window has is taken first, so what the player holds is
  // up to date before the reader is told anything.
  SDL_Event raw;
  while (!closed && SDL_PollEvent(&raw)) translate(raw);
  if (closed) return 0;
  ButtonEvent b;
  if (!event) {  // a peek, as SDL_PollEvent(nullptr) is: nothing is taken
    if (ready.empty() && shaper.next(SDL_GetTicks(), b)) ready.push_back(joy_event(b));
    return ready.empty() ? 0 : 1;
  }
  if (!ready.empty()) {
    *event = ready.front();
    ready.pop_front();
    return 1;
  }
  if (!shaper.next(SDL_GetTicks(), b)) return 0;
  *event = joy_event(b);
  return 1;
}

}  // namespace

// A replay's events take the place of the player's; a recording notes every
// event taken, and both count the polls.
int poll_event(SDL_Event* event) {
  if (playing_back()) return replay_poll(event);
  const int got = input_source ? input_source(event) : live_poll_event(event);
  if (!event) return got;
  if (got) note_taken(*event);
  count_poll();
  return got;
}

bool window_closed() { return closed; }
void note_window_closed() { closed = true; }
bool signal_arrived() { return signal_seen != 0; }

void platform_set_reader(Reader reader) {
  shaper.set_reader(reader);
  ++reader_count;
}

Reader current_reader() { return shaper.reader(); }
uint64_t reader_starts() { return reader_count; }
void set_input_source(InputSource source) { input_source = source; }

void discard_input() {
  SDL_Event e;
  while (poll_event(&e)) {
  }
  if (!passthrough) shaper.drop_queued();
}

void platform_set_passthrough(bool on) {
#ifndef BUZZ_HANDHELD
  passthrough = on;
#else
  (void)on;
#endif
}

void install_signal_handlers(void (*handler)(int)) {
  signal_handler = handler;
  struct sigaction action {};
  action.sa_handler = record_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

void exec_launcher() {
#ifdef BUZZ_HANDHELD
  if (chdir("/usr/gp2x") != 0) {
    // the launcher is tried anyway; failing that, the exit below
  }
  execl("/usr/gp2x/gp2xmenu", "/usr/gp2x/gp2xmenu", static_cast<char*>(nullptr));
#endif
  exit_game(0);
}
