#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/regular_file.h"

SDL_RWops* open_regular_stream(const char* path) {
  const int fd = open_regular_file(path, O_RDONLY);
  if (fd == NOT_A_REGULAR_FILE) {
    SDL_SetError("not a regular file");
    return nullptr;
  }
  if (fd < 0) {
    SDL_SetError("Couldn't open %s: %s", path, std::strerror(errno));
    return nullptr;
  }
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
