// One stick from many keys.
#include "platform/stick_keys.h"

#include "platform/platform.h"

namespace {

// A steering key and the step it gives on each axis; keypad diagonals set both axes.
struct SteeringKey {
  SDLKey key;
  int dx, dy;
};

constexpr SteeringKey STEERING[] = {
    {SDLK_UP, 0, -1},   {SDLK_DOWN, 0, 1},  {SDLK_LEFT, -1, 0}, {SDLK_RIGHT, 1, 0},
    {SDLK_KP8, 0, -1},  {SDLK_KP2, 0, 1},   {SDLK_KP4, -1, 0},  {SDLK_KP6, 1, 0},
    {SDLK_KP7, -1, -1}, {SDLK_KP9, 1, -1},  {SDLK_KP1, -1, 1},  {SDLK_KP3, 1, 1},
};

// By (dx + 1, dy + 1).
constexpr int DIRECTIONS[3][3] = {
    {BTN_UP_LEFT, BTN_LEFT, BTN_DOWN_LEFT},
    {BTN_UP, -1, BTN_DOWN},
    {BTN_UP_RIGHT, BTN_RIGHT, BTN_DOWN_RIGHT},
};

}  // namespace

// Needs dx and dy each within -1..1, or the lookup leaves the table; (-1, -1) gives
// DIRECTIONS[0][0], up-left, and (0, 0) gives -1.
int stick_button(int dx, int dy) { return DIRECTIONS[dx + 1][dy + 1]; }

bool StickKeys::change(SDLKey key, bool down) {
  static_assert(sizeof STEERING / sizeof STEERING[0] == KEYS);
  for (int i = 0; i < KEYS; ++i) {
    if (STEERING[i].key != key) continue;
    // Each press takes a number higher than any earlier one, so the numbers order the held keys; a
    // release clears the slot to 0.
    pressed_[i] = down ? ++presses_ : 0;
    return true;
  }
  return false;
}

int StickKeys::direction() const {
  uint32_t x_order = 0, y_order = 0;
  int dx = 0, dy = 0;
  for (int i = 0; i < KEYS; ++i) {
    if (pressed_[i] == 0) continue;
    // For example, left pressed as 1 and then right as 2 gives dx = 1; letting right go brings
    // back dx = -1.
    if (STEERING[i].dx != 0 && pressed_[i] > x_order) {
      x_order = pressed_[i];
      dx = STEERING[i].dx;
    }
    if (STEERING[i].dy != 0 && pressed_[i] > y_order) {
      y_order = pressed_[i];
      dy = STEERING[i].dy;
    }
  }
  return stick_button(dx, dy);
}
