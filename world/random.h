// The game's own random numbers. Given a seed it gives exactly the sequence
// glibc's srand/rand give (the additive feedback generator behind random()),
// so a run plays the same on every C library and every machine, and a replay
// can start from nothing but its seed.
#pragma once

#include <cstdint>

constexpr int32_t RANDOM_MAX = 2147483647;  // every draw lies in 0..RANDOM_MAX

// The whole generator: a ring of the last 34 values and where the next goes.
struct RandomState {
  uint32_t ring[34];
  uint32_t at;
};

// As srand(seed): seed 0 counts as 1.
void seed_random(uint32_t seed);
// As rand(): the next draw, 0..RANDOM_MAX.
int32_t next_random();
// The generator as it stands, and back to a state taken earlier (a search
// tries a move and takes it back).
RandomState random_state();
void restore_random_state(const RandomState& state);
