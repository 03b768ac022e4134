// The one save slot: seven world records and the buds, byte for byte.
#include <fcntl.h>
#include <unistd.h>

#include "content/content.h"
#include "content/file_layout.h"
#include "world/world.h"

namespace {

constexpr const char* PATH = "savegame";

struct Block {
  void* at;
  const FieldWidths& layout;
  size_t size;
};

// File order; the buds follow.
const Block BLOCKS[] = {
    {&Clock, CLOCK_LAYOUT, sizeof Clock},       {&Bug, BUG_LAYOUT, sizeof Bug},
    {&Spider, SPIDER_LAYOUT, sizeof Spider},    {Web, WEB_LAYOUT, sizeof Web},
    {&Options, OPTIONS_LAYOUT, sizeof Options}, {&Vport, VPORT_LAYOUT, sizeof Vport},
    {&Garden, GARDEN_LAYOUT, sizeof Garden},
};
static_assert(sizeof Clock + sizeof Bug + sizeof Spider + sizeof Web + sizeof Options + sizeof Vport + sizeof Garden == 252);

int open_save() { return open(PATH, O_RDWR | O_CREAT, 0660); }

// How many of the bud records in memory may be written or read.
int buds_in_memory() { return Buds ? bud_count : 0; }

}  // namespace

void save_garden() {
  const int fd = open_save();
  if (fd < 0) return;
  for (const Block& b : BLOCKS) write_fields(fd, b.at, b.layout);
  for (int i = 0; i < buds_in_memory(); ++i) write_fields(fd, &Buds[i], BUD_LAYOUT);
  close(fd);
}

void load_garden() {
  const int fd = open_save();
  if (fd < 0) return;
  bool whole = true;
  for (const Block& b : BLOCKS) {
    // The count is taken as a 16-bit value, as the file format has it.
    if (static_cast<uint16_t>(read_fields(fd, b.at, b.layout)) != b.size) {
      whole = false;
      break;
    }
  }
  // A bud cut off by the end of the file keeps its own values, not half of each.
  for (int i = 0; whole && i < buds_in_memory(); ++i) {
    Bud bud;
    if (read_fields(fd, &bud, BUD_LAYOUT) < static_cast<long>(sizeof bud)) break;
    Buds[i] = bud;
  }
  close(fd);
}
