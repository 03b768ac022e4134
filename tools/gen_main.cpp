/*
 * Takes one game directory, starts SDL without subsystems, runs the four generators in order until
 * one fails, and exits 2 on bad usage, otherwise 0 or 1.
 */
#include <SDL.h>

#include <cstdio>

#include "tools/gen.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s GAME_DIR\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  if (SDL_Init(0) < 0) {
    std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
    return 1;
  }
  bool ok = gen_sprites(dir) && gen_font(dir) && gen_pictures(dir) && gen_sounds(dir);
  SDL_Quit();
  if (!ok) std::fprintf(stderr, "content generation failed\n");
  return ok ? 0 : 1;
}
