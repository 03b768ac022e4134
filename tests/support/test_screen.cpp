#include "tests/support/test_screen.h"

#include <SDL.h>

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
  screen = opened;
  return opened;
}
