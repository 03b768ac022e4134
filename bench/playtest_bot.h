// A headless player for measuring the garden: it drives the real world tick
// the way the frame loop does, with a human's limits. It sees the garden
// some ticks late, knows where its own bee is (a player knows what they
// pressed), changes what it holds only so often, and now and then looks
// away. Its own chance (the lapses) comes from a generator of its own, so
// the garden's rolls stay those of the game.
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
  bool home_by_wind = false;         // blown away, and carried past the garden's end by it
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

// How human the player is.
struct HumanModel {
  static constexpr int MAX_LATE = 30;
  int late = 4;         // ticks between the garden and the player's eye
  int hold = 3;         // fewest ticks between two changes of what is held
  int lapse_every = 0;  // on average one 3-tick freeze of the hands this often; 0: none
  bool visible = false; // sees only what the 320x240 view draws
};

// Plays one fresh garden with the game's generator seeded with seed,
// continuing after each game over while the garden menu offers CONTINUE and
// the limits allow. The sprite and garden files must be loaded, and Rules set.
RunResult play_seed(uint32_t seed, const PlayLimits& limits, const HumanModel& human);
// The x at which the garden counts as done (the spider's home plus the bee's reach).
int garden_end_x();
