#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/regular_file.h"

namespace {

// The descriptor of path when it is a regular file; otherwise -1, with SDL's
// error saying why.
int open_checked(const char* path) {
  const int fd = open_regular_file(path, O_RDONLY);
  if (fd == NOT_A_REGULAR_FILE) {
    SDL_SetError("not a regular file");
    return -1;
  }
  if (fd < 0) SDL_SetError("Couldn't open %s: %s", path, std::strerror(errno));
  return fd;
}

}  // namespace

#ifdef __EMSCRIPTEN__
// The browser's SDL has no SDL_RWFromFP: the file checked, the stream by name.
SDL_RWops* open_regular_stream(const char* path) {
  // It numbers its streams from 0 and hands 0 out again once every stream is
  // freed, and 0 reads as no stream at all. One stream that is never freed
  // keeps 0 taken.
  static SDL_RWops* const keeps_zero_taken = SDL_RWFromConstMem("", 1);
  (void)keeps_zero_taken;
  const int fd = open_checked(path);
  if (fd < 0) return nullptr;
  close(fd);
  return SDL_RWFromFile(path, "rb");
}
#else
SDL_RWops* open_regular_stream(const char* path) {
  const int fd = open_checked(path);
  if (fd < 0) return nullptr;
  FILE* file = fdopen(fd, "rb");
  if (!file) {
    close(fd);
    SDL_SetError("Couldn't open %s", path);
    return nullptr;
  }
  SDL_RWops* stream = SDL_RWFromFP(file, 1);
  if (!stream) std::fclose(file);
  return stream;
}
#endif
