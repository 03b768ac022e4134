// Every file the game opens is taken only when it is a regular file. A pipe
// in its place would hold the open or the read for as long as nothing writes
// to it, a device never ends or never answers, and a directory has a size
// that means nothing to a reader.
#pragma once

#include <sys/types.h>

// Returned when something other than a regular file is in the path's place.
constexpr int NOT_A_REGULAR_FILE = -2;

// open(path, flags, mode), except that the open itself cannot block and only
// a regular file (after links) is kept. Returns the descriptor, -1 when the
// open fails (errno from open), or NOT_A_REGULAR_FILE.
int open_regular_file(const char* path, int flags, mode_t mode = 0);

struct SDL_RWops;
// The same guard for a file handed to SDL_image or SDL_mixer: a read-only
// stream over the regular file at path, or null with SDL's error set ("not a
// regular file" when something else is in its place).
SDL_RWops* open_regular_stream(const char* path);
