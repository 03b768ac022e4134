// "savegame" from the input, loaded into a fresh garden and played on from
// where it says, drawing every pass, as CONTINUE after LOAD GARDEN would.
#include <cstdint>

#include "content/content.h"
#include "harness.h"
#include "world/world.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::enter_scratch_game();
  fuzz::open_screen();
  fuzz::fresh_world();
  fuzz::write_file("savegame", data, size);
  load_garden();
  Options.audio_ready = 0;  // the harness has no mixer to obey it
  GameState = STATE_PLAY;
  if (Bug.lives == 0) {
    respawn_bee();
    reset_spider();
  }
  fuzz::Dice dice{fuzz::hash(data, size)};
  fuzz::play(dice, 200);
  free_content();
  return 0;
}
