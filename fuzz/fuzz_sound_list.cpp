// "wav/racket.elf" from the input: the effects it names are loaded, every
// number the game fires is played, the volume is stepped and all is released.
#include <cstdint>

#include "harness.h"
#include "sound/sound.h"
#include "world/world.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::enter_scratch_game();
  fuzz::write_file("wav/racket.elf", data, size);
  Options = {1, 1, 1, 2};
  open_audio();
  for (int16_t n = -1; n <= 8; ++n) play_effect(n, 0);
  change_volume(200);
  change_volume(-300);
  close_audio();
  return 0;
}
