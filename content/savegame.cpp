// The one save slot: seven world records and the buds, byte for byte.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "content/content.h"
#include "content/file_layout.h"
#include "platform/regular_file.h"
#include "world/world.h"

namespace {

constexpr const char* kPath = "savegame";

struct Block {
  void* at;
  const FieldWidths& layout;
  size_t size;
};

// File order; the buds follow.
const Block kBlocks[] = {
    {&Clock, kClockLayout, sizeof Clock},       {&Bug, kBugLayout, sizeof Bug},
    {&Spider, kSpiderLayout, sizeof Spider},    {Web, kWebLayout, sizeof Web},
    {&Options, kOptionsLayout, sizeof Options}, {&Vport, kVportLayout, sizeof Vport},
    {&Garden, kGardenLayout, sizeof Garden},
};
static_assert(sizeof Clock + sizeof Bug + sizeof Spider + sizeof Web + sizeof Options + sizeof Vport + sizeof Garden == 252);

// The file itself reports nothing; something other than a file in its place
// gets one line, since the game can neither keep nor read its garden there.
int open_save() {
  const int fd = open_regular_file(kPath, O_RDWR | O_CREAT, 0660);
  if (fd == NOT_A_REGULAR_FILE) std::fprintf(stderr, "%s: not a regular file; left alone\n", kPath);
  return fd;
}

// How many of the bud records in memory may be written or read.
int buds_in_memory() { return Buds ? bud_count : 0; }

}  // namespace

void save_garden() {
  const int fd = open_save();
  if (fd < 0) return;
  for (const Block& b : kBlocks) write_fields(fd, b.at, b.layout);
  for (int i = 0; i < buds_in_memory(); ++i) write_fields(fd, &Buds[i], kBudLayout);
  close(fd);
}

void load_garden() {
  const int fd = open_save();
  if (fd < 0) return;
  bool whole = true;
  for (const Block& b : kBlocks) {
    // The count is taken as a 16-bit value, as the file format has it.
    if (static_cast<uint16_t>(read_fields(fd, b.at, b.layout)) != b.size) {
      whole = false;
      break;
    }
  }
  // A bud cut off by the end of the file keeps its own values, not half of each.
  for (int i = 0; whole && i < buds_in_memory(); ++i) {
    Bud bud;
    if (read_fields(fd, &bud, kBudLayout) < static_cast<long>(sizeof bud)) break;
    Buds[i] = bud;
  }
  close(fd);
}
