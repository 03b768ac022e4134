// "bmp/garden.elf" from the input: the row of flowers it gives must carry the
// buds, a spell of play, a spring mix and every scene drawn from it.
#include <cstdint>

#include "content/content.h"
#include "harness.h"
#include "world/world.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::enter_scratch_game();
  fuzz::open_screen();
  fuzz::write_file("bmp/garden.elf", data, size);
  fuzz::fresh_world();
  fuzz::Dice dice{fuzz::hash(data, size)};
  fuzz::play(dice, 20);
  spring_mix();
  build_buds();
  fuzz::play(dice, 20);
  free_content();
  return 0;
}
