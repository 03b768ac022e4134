// "bmp/hummy.elf" from the input: the table it gives must carry the garden
// file, the buds, a spell of play and every scene drawn from it.
#include <cstdint>

#include "content/content.h"
#include "harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::enter_scratch_game();
  fuzz::open_screen();
  fuzz::write_file("bmp/hummy.elf", data, size);
  fuzz::fresh_world();
  fuzz::Dice dice{fuzz::hash(data, size)};
  fuzz::play(dice, 40);
  free_content();
  return 0;
}
