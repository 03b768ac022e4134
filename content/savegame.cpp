// The one save slot: seven world records and the buds, byte for byte.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "content/content.h"
#include "content/file_layout.h"
#include "content/file_store.h"
#include "world/world.h"

namespace {

constexpr const char* kPath = "savegame";
constexpr mode_t kNewFileMode = 0660;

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
constexpr size_t kRecordsSize = 252;
static_assert(sizeof Clock + sizeof Bug + sizeof Spider + sizeof Web + sizeof Options + sizeof Vport + sizeof Garden ==
              kRecordsSize);

// How many of the bud records in memory may be written or read.
size_t buds_in_memory() { return Buds && bud_count > 0 ? static_cast<size_t>(bud_count) : 0; }

}  // namespace

bool save_garden() {
  std::vector<uint8_t> bytes(kRecordsSize + sizeof(Bud) * buds_in_memory());
  uint8_t* out = bytes.data();
  for (const Block& b : kBlocks) {
    record_to_file(b.at, b.layout, out);
    out += b.size;
  }
  for (size_t i = 0; i < buds_in_memory(); ++i) {
    record_to_file(&Buds[i], kBudLayout, out);
    out += sizeof(Bud);
  }
  int err = 0;
  if (replace_file(kPath, bytes.data(), bytes.size(), kNewFileMode, err)) return true;
  report_file_error(kPath, "not saved", err);
  return false;
}

void load_garden() {
  std::vector<uint8_t> bytes;
  int err = 0;
  if (!read_file_start(kPath, kRecordsSize + sizeof(Bud) * buds_in_memory(), bytes, err)) {
    // A missing save is an empty one, and is left behind as one, as it
    // always was; that it cannot be made is no loss worth a word.
    if (err == ENOENT) {
      const int fd = open(kPath, O_RDONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
      if (fd >= 0) close(fd);
    } else {
      report_file_error(kPath, "not loaded", err);
    }
    return;
  }
  // Blocks up to the first short one are taken, that one with the bytes
  // that are there; the rest of the world stays as it is.
  const uint8_t* in = bytes.data();
  size_t left = bytes.size();
  for (const Block& b : kBlocks) {
    record_from_file(b.at, b.layout, in, left < b.size ? left : b.size);
    if (left < b.size) return;
    in += b.size;
    left -= b.size;
  }
  // A bud cut off by the end of the file keeps its own values, not half of each.
  for (size_t i = 0; i < buds_in_memory() && left >= sizeof(Bud); ++i) {
    record_from_file(&Buds[i], kBudLayout, in, sizeof(Bud));
    in += sizeof(Bud);
    left -= sizeof(Bud);
  }
}
