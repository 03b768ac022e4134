// Streams for the browser's SDL, which has no SDL_RWFromFP: the same
// regular-file check as the desktop, then the stream by name.
#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/regular_file.h"

SDL_RWops* open_regular_stream(const char* path) {
  // The browser's SDL numbers its streams from 0 and hands 0 out again once
  // every stream is freed, and 0 reads as no stream at all. One stream that
  // is never freed keeps 0 taken.
  static SDL_RWops* const keeps_zero_taken = SDL_RWFromConstMem("", 1);
  (void)keeps_zero_taken;
  const int fd = open_regular_file(path, O_RDONLY);
  if (fd == NOT_A_REGULAR_FILE) {
    SDL_SetError("not a regular file");
    return nullptr;
  }
  if (fd < 0) {
    SDL_SetError("Couldn't open %s: %s", path, std::strerror(errno));
    return nullptr;
  }
  close(fd);
  return SDL_RWFromFile(path, "rb");
}
