// The game's 320x240, 24-bit screen on the dummy video driver, and the
// handheld's buttons, for tests.
#pragma once

#include <cstdint>

struct SDL_Surface;

// Opens it once per test program and keeps it open (shutting the dummy video
// down leaks inside SDL), and makes it the shell's `screen`. Null on failure.
SDL_Surface* open_test_screen();

// Queues a press (or release) of handheld button `button` as joystick 0
// would deliver it; a failed push fails the test.
void push_joy_button(uint8_t button, bool down = true);

// A pixel of a 24-bit surface as 8-bit red, green and blue.
struct Rgb8 {
  int r, g, b;
  bool operator==(const Rgb8&) const = default;
};
Rgb8 rgb_at(SDL_Surface* s, int x, int y);
