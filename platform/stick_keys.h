// The keyboard's steering keys (arrows, keypad 1-4 and 6-9) held together
// make one stick position, as the handheld's stick gives.
#pragma once

#include <SDL.h>

#include <cstdint>

// The handheld's stick button for a step (dx, dy), screen y downward; -1 at rest.
int stick_button(int dx, int dy);

class StickKeys {
 public:
  // Notes a steering key going down or up; false when `key` does not steer.
  bool change(SDLKey key, bool down);
  // The stick button the held keys make, or -1 when none is held. On each axis the key pressed last wins, so a key pressed
  // against a held opposite one turns the bee, and letting it go turns it back.
  int direction() const;

 private:
  static constexpr int KEYS = 12;
  uint32_t pressed_[KEYS] = {};  // press order, 0 when not held
  uint32_t presses_ = 0;
};
