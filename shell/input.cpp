// The three controller readers: play input once per pass, and the two waits.
#include <SDL.h>

#include "platform/platform.h"
#include "platform/replay.h"
#include "shell/loop_steps.h"
#include "shell/shell.h"
#include "sound/sound.h"
#include "world/world.h"

namespace {

constexpr uint32_t SETTLE = 250;      // before the first poll and after the last
constexpr int THROW_AWAY_POLLS = 10;
constexpr uint32_t IDLE_POLL = 1;      // rest between polls of an empty queue

// ---- play input ----

// How each stick button steers. A vertical part either cancels the opposite
// direction or, when that is clear, sets its own; a forced vertical part
// (up-left, down-left) always ends with its own direction set.
struct StickButton {
  uint16_t horizontal;
  uint16_t vertical;
  bool forced;
  uint16_t released;   // the one direction its release clears
};

constexpr StickButton STICK[8] = {
    {0, DIR_UP, false, DIR_UP},                 // up
    {DIR_LEFT, DIR_UP, true, DIR_UP},           // up-left
    {DIR_LEFT, 0, false, DIR_LEFT},             // left
    {DIR_LEFT, DIR_DOWN, true, DIR_DOWN},       // down-left
    {0, DIR_DOWN, false, DIR_DOWN},             // down
    {DIR_RIGHT, DIR_DOWN, false, DIR_DOWN},     // down-right
    {DIR_RIGHT, 0, false, DIR_RIGHT},           // right
    {DIR_RIGHT, DIR_UP, false, DIR_UP},         // up-right
};

uint16_t opposite(uint16_t d) {
  switch (d) {
    case DIR_LEFT: return DIR_RIGHT;
    case DIR_RIGHT: return DIR_LEFT;
    case DIR_UP: return DIR_DOWN;
    default: return DIR_UP;
  }
}

void steer(const StickButton& s) {
  uint16_t dir = Bug.dir;
  if (s.horizontal) dir = static_cast<uint16_t>((dir & ~opposite(s.horizontal)) | s.horizontal);
  if (s.vertical) {
    const uint16_t other = opposite(s.vertical);
    if (s.forced) dir = static_cast<uint16_t>((dir & ~other) | s.vertical);
    else if (dir & other) dir = static_cast<uint16_t>(dir & ~other);
    else dir = static_cast<uint16_t>(dir | s.vertical);
  }
  Bug.dir = dir;
}

// Bug.state set by a press of A, B, Y, X (12..15); the dying state is kept.
constexpr int16_t ACTION_ON_PRESS[4] = {BUG_SIPPING, BUG_FIRE_AHEAD, BUG_FIRE_UP, BUG_FIRE_DOWN};

void play_press(uint8_t button) {
  if (button <= BTN_UP_RIGHT) {
    steer(STICK[button]);
    steering = 1;
  } else if (button >= BTN_A && button <= BTN_X) {
    if (Bug.state != BUG_DYING) Bug.state = ACTION_ON_PRESS[button - BTN_A];
  } else if (button == BTN_SELECT) {
    GameState = STATE_MAIN_MENU;
  } else if (button == BTN_VOL_UP) {
    volume_step = 4;
  } else if (button == BTN_VOL_DOWN) {
    volume_step = -4;
  }
}

void play_release(uint8_t button) {
  if (button <= BTN_UP_RIGHT) {
    Bug.dir = static_cast<uint16_t>(Bug.dir & ~STICK[button].released);
    steering = 0;
  } else if (button == BTN_A) {
    if (Bug.state == BUG_SIPPING) Bug.state = BUG_FLYING;
  } else if (button >= BTN_B && button <= BTN_X) {
    Bug.state = BUG_FLYING;
  } else if (button == BTN_VOL_UP || button == BTN_VOL_DOWN) {
    volume_step = 0;
  }
}

// ---- the waits ----

void settle_and_throw_away() {
  platform_set_reader(Reader::step);
  platform_sleep(SETTLE);
  SDL_Event e;
  for (int i = 0; i < THROW_AWAY_POLLS; ++i) poll_event_or_leave(&e);
}

void settle_and_discard() {
  platform_sleep(SETTLE);
  discard_pending_events();
}

// Volume buttons work in every wait and never end it.
bool volume_press(uint8_t button) {
  if (button != BTN_VOL_UP && button != BTN_VOL_DOWN) return false;
  change_volume(button == BTN_VOL_UP ? 8 : -8);
  play_effect(EFFECT_FIRE, 0);
  return true;
}

bool volume_release(const SDL_Event& e) {
  if (e.type != SDL_JOYBUTTONUP || (e.jbutton.button != BTN_VOL_UP && e.jbutton.button != BTN_VOL_DOWN)) return false;
  volume_step = 0;
  return true;
}

bool counts_as_press(uint8_t button) {
  return button == BTN_START || (button >= BTN_L && button <= BTN_X) || button == BTN_CLICK;
}

int16_t page_turn(uint8_t button, int16_t code) {
  if (button == BTN_SELECT) return -2;
  if (button == BTN_R) return -1;
  if (button == BTN_L || (button >= BTN_A && button <= BTN_X)) return 1;
  return code;
}

// The shape of both waits: settle, then hand every event but a volume
// release to `take` until the queue is empty and `take` has once said it has
// what it waits for; then settle again and throw the rest away.
template <typename Take>
void wait_until_taken(Take take) {
  settle_and_throw_away();
  bool taken = false;
  SDL_Event e;
  for (;;) {
    if (!poll_event_or_leave(&e)) {
      if (taken) break;
      platform_sleep(IDLE_POLL);
      continue;
    }
    if (!volume_release(e) && take(e)) taken = true;
  }
  settle_and_discard();
}

}  // namespace

int poll_event_or_leave(SDL_Event* event) {
  leave_if_signalled();
  const int got = poll_event(event);
  leave_if_signalled();  // one that came while the game was paused inside the poll
  if (window_closed()) leave_to_launcher();
  return got;
}

void read_play_input() {
  platform_set_reader(Reader::play);
  SDL_Event e;
  while (poll_event_or_leave(&e)) {
    if (e.type == SDL_QUIT) return;
    take_play_event(e);
  }
}

void take_play_event(const SDL_Event& e) {
  if (e.type == SDL_USEREVENT && e.user.code == WORLD_DUMP_EVENT) dump_world();
  if (e.type == SDL_JOYBUTTONDOWN) play_press(e.jbutton.button);
  else if (e.type == SDL_JOYBUTTONUP) play_release(e.jbutton.button);
}

void wait_for_button() {
  wait_until_taken([](const SDL_Event& e) {
    if (e.type == SDL_QUIT) leave_to_launcher();
    if (e.type != SDL_JOYBUTTONDOWN) return false;
    const uint8_t button = e.jbutton.button;
    if (button == BTN_SELECT) GameState = STATE_MAIN_MENU;
    return button != BTN_SELECT && !volume_press(button) && counts_as_press(button);
  });
}

int16_t wait_for_page_turn() {
  int16_t code = 0;
  wait_until_taken([&code](const SDL_Event& e) {
    if (e.type == SDL_JOYBUTTONDOWN && !volume_press(e.jbutton.button)) code = page_turn(e.jbutton.button, code);
    return code != 0;
  });
  return code;
}

void discard_pending_events() {
  leave_if_signalled();
  discard_input();
  if (window_closed()) leave_to_launcher();
}
