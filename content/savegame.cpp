// The one save slot: seven world records and the buds, byte for byte.
#include <fcntl.h>
#include <unistd.h>

#include "content/content.h"
#include "world/world.h"

namespace {

constexpr const char* kPath = "savegame";

struct Block {
  void* at;
  size_t size;
};

// File order; the buds follow.
const Block kBlocks[] = {
    {&Clock, sizeof Clock},   {&Bug, sizeof Bug},       {&Spider, sizeof Spider}, {Web, sizeof Web},
    {&Options, sizeof Options}, {&Vport, sizeof Vport}, {&Garden, sizeof Garden},
};
static_assert(sizeof Clock + sizeof Bug + sizeof Spider + sizeof Web + sizeof Options + sizeof Vport + sizeof Garden == 252);

int open_save() { return open(kPath, O_RDWR | O_CREAT, 0660); }

// How many of the bud records in memory may be written or read.
int buds_in_memory() { return Buds ? bud_count : 0; }

}  // namespace

void save_garden() {
  const int fd = open_save();
  if (fd < 0) return;
  for (const Block& b : kBlocks) {
    const ssize_t ignored = write(fd, b.at, b.size);
    (void)ignored;
  }
  for (int i = 0; i < buds_in_memory(); ++i) {
    const ssize_t ignored = write(fd, &Buds[i], sizeof(Bud));
    (void)ignored;
  }
  close(fd);
}

void load_garden() {
  const int fd = open_save();
  if (fd < 0) return;
  bool whole = true;
  for (const Block& b : kBlocks) {
    if (read(fd, b.at, b.size) != static_cast<ssize_t>(b.size)) {
      whole = false;
      break;
    }
  }
  // A bud cut off by the end of the file keeps its own values, not half of each.
  for (int i = 0; whole && i < buds_in_memory(); ++i) {
    Bud bud;
    if (read(fd, &bud, sizeof bud) < static_cast<ssize_t>(sizeof bud)) break;
    Buds[i] = bud;
  }
  close(fd);
}
