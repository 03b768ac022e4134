// What the fuzz targets share: a scratch copy of the game directory to run
// in, a screen to draw on, a world put back to its start for every input, and
// a player who steers at random.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzz {

// Once per process: copies the game directory named by $BUZZ_GAME_DIR into a
// scratch directory (removed at exit), changes into it and starts SDL with
// the dummy drivers. The loaders read fixed relative paths, so a target
// writes its input over one of the copied files.
void enter_scratch_game();

// Replaces the file at path (relative to the scratch directory) with data.
void write_file(const char* path, const uint8_t* data, size_t size);
// Puts the game's own copy of path back.
void restore_file(const char* path);

// Opens the 320x240 screen and loads the sheets and the font, once.
void open_screen();

// Every world record back to its start, the sprite and garden files read
// again from the scratch directory, fresh buds and the bee at its start.
void fresh_world();

// A small deterministic generator, so that a crash replays exactly.
struct Dice {
  uint32_t state;
  uint32_t next() {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  }
  int below(int n) { return static_cast<int>(next() % static_cast<uint32_t>(n)); }
};

uint32_t hash(const uint8_t* data, size_t size);

// Runs `passes` passes of the frame loop's time-advancing states with a
// random player, drawing every scene. Where the loop would hand over to a
// menu, it draws the menu's backdrop and picks what a player might: carry on,
// start afresh or spring-mix the garden.
void play(Dice& dice, int passes);

}  // namespace fuzz
