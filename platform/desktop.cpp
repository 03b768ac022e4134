// Desktop input becomes the handheld's joystick button events, so every reader
// in the shell sees the same numbers wherever the game runs.
#include <SDL.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <deque>
#include <vector>

#include "platform/platform.h"

namespace {

#ifdef BUZZ_HANDHELD
bool passthrough = true;
#else
bool passthrough = false;
#endif

constexpr int BUTTONS = BTN_CLICK + 1;
// A tap shorter than this would fall inside one 80 ms menu pass and never be
// seen, so its release is held back until this long after the press.
constexpr uint32_t SHORTEST_PRESS = 100;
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

constexpr KeyButton KEYS[] = {
    {SDLK_UP, BTN_UP},           {SDLK_LEFT, BTN_LEFT},       {SDLK_DOWN, BTN_DOWN},
    {SDLK_RIGHT, BTN_RIGHT},     {SDLK_KP8, BTN_UP},          {SDLK_KP4, BTN_LEFT},
    {SDLK_KP2, BTN_DOWN},        {SDLK_KP6, BTN_RIGHT},       {SDLK_KP7, BTN_UP_LEFT},
    {SDLK_KP9, BTN_UP_RIGHT},    {SDLK_KP1, BTN_DOWN_LEFT},   {SDLK_KP3, BTN_DOWN_RIGHT},
    {SDLK_a, BTN_A},             {SDLK_b, BTN_B},             {SDLK_x, BTN_X},
    {SDLK_y, BTN_Y},             {SDLK_SPACE, BTN_B},         {SDLK_RETURN, BTN_START},
    {SDLK_ESCAPE, BTN_SELECT},   {SDLK_BACKSPACE, BTN_SELECT}, {SDLK_l, BTN_L},
    {SDLK_r, BTN_R},             {SDLK_EQUALS, BTN_VOL_UP},   {SDLK_PLUS, BTN_VOL_UP},
    {SDLK_KP_PLUS, BTN_VOL_UP},  {SDLK_MINUS, BTN_VOL_DOWN},  {SDLK_KP_MINUS, BTN_VOL_DOWN},
    {SDLK_c, BTN_CLICK},         {SDLK_KP5, BTN_CLICK},
};

// Pad buttons other than the d-pad, by position on the pad.
constexpr int PAD_BUTTON_MAP[PAD_BUTTONS] = {
    BTN_X, BTN_B, BTN_A, BTN_Y, BTN_SELECT, NONE, BTN_START, BTN_CLICK, NONE, BTN_L, BTN_R,
    NONE, NONE, NONE, NONE, NONE, NONE, NONE, NONE, NONE, NONE,
};

// The eight stick buttons by (dx + 1, dy + 1); screen y grows downward.
constexpr int DIRECTIONS[3][3] = {
    {BTN_UP_LEFT, BTN_LEFT, BTN_DOWN_LEFT},
    {BTN_UP, NONE, BTN_DOWN},
    {BTN_UP_RIGHT, BTN_RIGHT, BTN_DOWN_RIGHT},
};

struct PendingRelease {
  uint8_t button;
  uint32_t due;
};

std::deque<SDL_Event> ready;
std::vector<PendingRelease> pending;
int held[BUTTONS];                 // how many keys and pad controls hold each button
uint32_t pressed_at[BUTTONS];
bool key_down[SDLK_LAST];
bool pad_down[PAD_BUTTONS];
int stick_x, stick_y;
bool closed = false;                // the window was closed: nothing more is taken
int direction = NONE;              // the stick button the pad's d-pad or stick now holds

void deliver(uint8_t type, uint8_t button) {
  SDL_Event e{};
  e.type = type;
  e.jbutton.type = type;
  e.jbutton.which = 0;
  e.jbutton.button = button;
  e.jbutton.state = type == SDL_JOYBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  ready.push_back(e);
}

// Held-back releases go out before any later press, so the order of events
// is never changed, only their spacing.
void flush_pending() {
  for (const PendingRelease& p : pending) deliver(SDL_JOYBUTTONUP, p.button);
  pending.clear();
}

void deliver_due(uint32_t now) {
  for (auto it = pending.begin(); it != pending.end();) {
    if (static_cast<int32_t>(now - it->due) >= 0) {
      deliver(SDL_JOYBUTTONUP, it->button);
      it = pending.erase(it);
    } else {
      ++it;
    }
  }
}

void hold(int button) {
  if (button < 0 || held[button]++ > 0) return;
  flush_pending();
  pressed_at[button] = SDL_GetTicks();
  deliver(SDL_JOYBUTTONDOWN, static_cast<uint8_t>(button));
}

void let_go(int button) {
  if (button < 0 || held[button] == 0 || --held[button] > 0) return;
  const uint32_t due = pressed_at[button] + SHORTEST_PRESS;
  if (static_cast<int32_t>(SDL_GetTicks() - due) < 0)
    pending.push_back({static_cast<uint8_t>(button), due});
  else
    deliver(SDL_JOYBUTTONUP, static_cast<uint8_t>(button));
}

int key_button(SDLKey key) {
  for (const KeyButton& k : KEYS)
    if (k.key == key) return k.button;
  return NONE;
}

// F12: a developer's look at the world, taken by the play reader.
void ask_for_world_dump() {
  SDL_Event e{};
  e.type = SDL_USEREVENT;
  e.user.type = SDL_USEREVENT;
  e.user.code = WORLD_DUMP_EVENT;
  ready.push_back(e);
}

void on_key(const SDL_KeyboardEvent& k, bool down) {
  if (k.keysym.sym == SDLK_F11) {
    if (down) SDL_WM_ToggleFullScreen(SDL_GetVideoSurface());
    return;
  }
  if (k.keysym.sym == SDLK_F12) {
    if (down) ask_for_world_dump();
    return;
  }
  if (k.keysym.sym <= 0 || k.keysym.sym >= SDLK_LAST || key_down[k.keysym.sym] == down) return;
  key_down[k.keysym.sym] = down;
  if (down) hold(key_button(k.keysym.sym));
  else let_go(key_button(k.keysym.sym));
}

int sign_past_dead_zone(int v) { return v > DEAD_ZONE ? 1 : v < -DEAD_ZONE ? -1 : 0; }

// The d-pad wins over the stick while any of its arrows is down.
int pad_direction() {
  int dx = pad_down[PAD_DPAD_RIGHT] - pad_down[PAD_DPAD_LEFT];
  int dy = pad_down[PAD_DPAD_DOWN] - pad_down[PAD_DPAD_UP];
  if (dx == 0 && dy == 0) {
    dx = sign_past_dead_zone(stick_x);
    dy = sign_past_dead_zone(stick_y);
  }
  return DIRECTIONS[dx + 1][dy + 1];
}

void update_direction() {
  const int now = pad_direction();
  if (now == direction) return;
  let_go(direction);
  direction = now;
  hold(direction);
}

void on_pad_button(uint8_t button, bool down) {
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

void translate(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT: closed = true; break;
    case SDL_KEYDOWN: on_key(e.key, true); break;
    case SDL_KEYUP: on_key(e.key, false); break;
    case SDL_JOYBUTTONDOWN: on_pad_button(e.jbutton.button, true); break;
    case SDL_JOYBUTTONUP: on_pad_button(e.jbutton.button, false); break;
    case SDL_JOYAXISMOTION: on_pad_axis(e.jaxis.axis, e.jaxis.value); break;
    default: break;  // the handheld has nothing else to say
  }
}

}  // namespace

void platform_init() {
#ifndef BUZZ_HANDHELD
  setenv("SDL12COMPAT_WINDOW_SCALING", "3", 0);
  setenv("SDL12COMPAT_SCALE_METHOD", "nearest", 0);
  setenv("SDL12COMPAT_USE_GAME_CONTROLLERS", "1", 0);
#endif
}

int poll_event(SDL_Event* event) {
  if (!passthrough) {
    if (closed) return 0;
    deliver_due(SDL_GetTicks());
    SDL_Event raw;
    while (ready.empty() && !closed && SDL_PollEvent(&raw)) translate(raw);
    if (closed) return 0;
    if (ready.empty()) return 0;
    if (!event) return 1;  // a peek, as SDL_PollEvent(nullptr) is
    *event = ready.front();
    ready.pop_front();
    return 1;
  }
  return SDL_PollEvent(event);
}

bool window_closed() { return closed; }

void platform_set_passthrough(bool on) {
#ifndef BUZZ_HANDHELD
  passthrough = on;
#else
  (void)on;
#endif
}

void install_signal_handlers(void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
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
  std::exit(0);
}
