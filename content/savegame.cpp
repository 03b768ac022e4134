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

constexpr const char* PATH = "savegame";
constexpr mode_t NEW_FILE_MODE = 0660;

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
constexpr size_t RECORDS_SIZE = 252;
static_assert(sizeof Clock + sizeof Bug + sizeof Spider + sizeof Web + sizeof Options + sizeof Vport + sizeof Garden ==
              RECORDS_SIZE);

// How many of the bud records in memory may be written or read.
size_t buds_in_memory() { return Buds && bud_count > 0 ? static_cast<size_t>(bud_count) : 0; }

}  // namespace

std::vector<uint8_t> saved_garden_bytes() {
  std::vector<uint8_t> bytes(RECORDS_SIZE + sizeof(Bud) * buds_in_memory());
  uint8_t* out = bytes.data();
  for (const Block& b : BLOCKS) {
    record_to_file(b.at, b.layout, out);
    out += b.size;
  }
  for (size_t i = 0; i < buds_in_memory(); ++i) {
    record_to_file(&Buds[i], BUD_LAYOUT, out);
    out += sizeof(Bud);
  }
  return bytes;
}

bool save_garden() {
  const std::vector<uint8_t> bytes = saved_garden_bytes();
  int err = 0;
  if (replace_file(PATH, bytes.data(), bytes.size(), NEW_FILE_MODE, err)) return true;
  report_file_error(PATH, "not saved", err);
  return false;
}

SaveLoad load_garden() {
  std::vector<uint8_t> bytes;
  int err = 0;
  if (!read_file_start(PATH, RECORDS_SIZE + sizeof(Bud) * buds_in_memory(), bytes, err)) {
    // A missing save is an empty one, and is left behind as one, as it
    // always was; that it cannot be made is no loss worth a word.
    if (err != ENOENT) {
      report_file_error(PATH, "not loaded", err);
      return SaveLoad::failed;
    }
    leave_empty_file(PATH, NEW_FILE_MODE);
    return SaveLoad::nothing;
  }
  if (bytes.empty()) return SaveLoad::nothing;
  // Blocks up to the first short one are taken, that one with the bytes
  // that are there; the rest of the world stays as it is.
  const uint8_t* in = bytes.data();
  size_t left = bytes.size();
  for (const Block& b : BLOCKS) {
    record_from_file(b.at, b.layout, in, left < b.size ? left : b.size);
    if (left < b.size) return SaveLoad::part;
    in += b.size;
    left -= b.size;
  }
  // A bud cut off by the end of the file keeps its own values, not half of each.
  for (size_t i = 0; i < buds_in_memory() && left >= sizeof(Bud); ++i) {
    record_from_file(&Buds[i], BUD_LAYOUT, in, sizeof(Bud));
    in += sizeof(Bud);
    left -= sizeof(Bud);
  }
  return bytes.size() == RECORDS_SIZE + sizeof(Bud) * buds_in_memory() ? SaveLoad::whole : SaveLoad::part;
}
