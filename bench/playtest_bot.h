// A headless player for measuring the garden: it drives the real world tick
// the way the frame loop does, with a human's limits. It sees the garden
// about 200 ms late (4 ticks), knows where its own bee is (a player knows
// what they pressed), and changes what it holds at most once every 3 ticks.
// It never calls rand(): the garden's rolls stay those of the game.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Why a life went.
enum class Loss : uint8_t { PUFFER_SHOT, SHOOTER_SHOT, DROPPER_SHOT, TOUCH_PUFFER, TOUCH_SHOOTER, TOUCH_DROPPER, TONGUE, SNAPPER, SPIDER, BLOWN_AWAY, OTHER, COUNT };
const char* loss_name(Loss loss);

struct LifeLost {
  int16_t x;
  Loss cause;
};

struct RunResult {
  uint32_t seed = 0;
  bool finished_first = false;       // finished without a game over
  bool finished = false;             // finished, continues allowed
  uint32_t finish_ticks = 0;         // the clock at the homecoming
  int game_overs = 0;
  std::vector<int16_t> reach;        // furthest x of each set of lives
  std::vector<LifeLost> losses;
  int score = 0;
  int percent = 0;
};

struct PlayLimits {
  int max_continues = 20;
  uint32_t max_ticks = 18 * 60 * 12;  // twelve minutes of play
};

// Plays one fresh garden seeded with srand(seed), continuing after each game
// over while the garden menu offers CONTINUE and the limits allow. The sprite
// and garden files must be loaded.
RunResult play_seed(uint32_t seed, const PlayLimits& limits);
// The x at which the garden counts as done (the spider's home plus the bee's reach).
int garden_end_x();
