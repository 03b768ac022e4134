// "topten" from the input, loaded as at start-up, shown as on the guide's back
// cover, and then entered into and written back.
#include <cstdint>

#include "content/content.h"
#include "content/name_entry.h"
#include "harness.h"
#include "shell/shell.h"
#include "world/world.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::enter_scratch_game();
  fuzz::open_screen();
  fuzz::write_file("topten", data, size);
  garden_done = 0;
  load_top_ten();
  draw_top_ten(screen);
  fuzz::Dice dice{fuzz::hash(data, size)};
  Bug.score = static_cast<int16_t>(dice.next());
  Bug.percent = static_cast<int16_t>(dice.next());
  Clock = dice.next();
  record_result();
  if (result_enters_table()) enter_result();
  draw_top_ten(screen);
  char line[40];
  for (const TopEntry& e : TopTen) format_top_entry(e, line, sizeof line);
  return 0;
}
