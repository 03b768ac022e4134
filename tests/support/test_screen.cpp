/*
 * Gives tests the game's screen and input: the dummy-driver video surface, opened once and handed
 * to the shell's `screen`; joystick-0 button events pushed onto SDL's queue; and single pixels
 * read from 24-bit surfaces.
 */
#include "tests/support/test_screen.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "shell/shell.h"

SDL_Surface* open_test_screen() {
  static SDL_Surface* opened = nullptr;
  if (!opened) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
      return nullptr;
    }
    opened = SDL_SetVideoMode(320, 240, 24, 0);
    if (!opened) std::fprintf(stderr, "SDL_SetVideoMode: %s\n", SDL_GetError());
  }
  // Set on every call, so a test that swapped `screen` out gets the shared surface back.
  screen = opened;
  return opened;
}

void push_joy_button(uint8_t button, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
  e.jbutton.type = e.type;
  e.jbutton.which = 0;
  e.jbutton.button = button;
  e.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
  EXPECT_EQ(SDL_PushEvent(&e), 0) << SDL_GetError();
}

Rgb8 rgb_at(SDL_Surface* s, int x, int y) {
  const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 3;
  // The three bytes are packed with the first in the low byte, and SDL_GetRGB then decodes them
  // through the surface format's masks.
  const Uint32 v = static_cast<Uint32>(p[0] | p[1] << 8 | p[2] << 16);
  Uint8 r, g, b;
  SDL_GetRGB(v, s->format, &r, &g, &b);
  return {r, g, b};
}
