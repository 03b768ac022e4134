// The ten best results and the garden_done flag: "topten" for the original
// rules, and the same table in "topten.gentle" for the gentle ones, so that a
// gentle run never pushes an original one out.
#include <sys/types.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "content/content.h"
#include "content/file_layout.h"
#include "content/file_store.h"
#include "content/top_ten.h"
#include "world/world.h"

TopEntry TopTen[TOP_ENTRIES];
TopEntry new_entry{" ", 0, 0, 0};

namespace {

struct TableFiles {
  const char* path;
  const char* damaged_copy;
};
constexpr TableFiles ORIGINAL_FILES{"topten", "topten.damaged"};
constexpr TableFiles GENTLE_FILES{"topten.gentle", "topten.gentle.damaged"};
constexpr mode_t NEW_FILE_MODE = 0660;
constexpr TopEntry DEFAULT_BEST{"TU BUZZD", 12500, 1875, 45};
constexpr size_t ENTRY_SIZE = sizeof(TopEntry);
constexpr size_t TABLE_SIZE = sizeof TopTen;
constexpr size_t FILE_SIZE = TABLE_SIZE + sizeof garden_done;

bool table_written = true;
bool table_lock_busy = false;
int16_t table_rules = RULES_ORIGINAL;

const TableFiles& files() { return table_rules == RULES_GENTLE ? GENTLE_FILES : ORIGINAL_FILES; }

// The table as it is on the disk right now.
struct Table {
  TopEntry entries[TOP_ENTRIES];
  int16_t done;
};

enum class Found : uint8_t { whole, missing, damaged, unreadable };

int16_t flag_from_file(int16_t stored) { return stored > 0 ? 1 : stored; }

// Empty places under the default best result.
void set_default(Table& t) {
  std::memset(t.entries, 0, sizeof t.entries);
  t.entries[0] = DEFAULT_BEST;
}

// Reads the table's file into t. A file too short to hold the table and its flag
// gives the whole entries it holds and the default for the places after
// them; its flag is 0 when the table is all there and `done` when even that
// was cut short. The bytes themselves go into raw.
Found read_table(Table& t, int16_t done, std::vector<uint8_t>& raw, int& err) {
  if (!read_file_start(files().path, FILE_SIZE, raw, err)) return err == ENOENT ? Found::missing : Found::unreadable;
  set_default(t);
  const size_t whole = std::min(raw.size() / ENTRY_SIZE, static_cast<size_t>(TOP_ENTRIES));
  if (whole > 0) {
    std::memset(t.entries, 0, sizeof t.entries);
    record_from_file(t.entries, TOP_TEN_LAYOUT, raw.data(), whole * ENTRY_SIZE);
  }
  if (raw.size() < FILE_SIZE) {
    t.done = raw.size() >= TABLE_SIZE ? 0 : done;
    return Found::damaged;
  }
  record_from_file(&t.done, SHORT_LAYOUT, raw.data() + TABLE_SIZE, sizeof t.done);
  t.done = flag_from_file(t.done);
  return Found::whole;
}

// The table and its flag go to the disk in one piece, so neither can be
// there without the other.
bool write_table(const Table& t) {
  uint8_t bytes[FILE_SIZE];
  record_to_file(t.entries, TOP_TEN_LAYOUT, bytes);
  record_to_file(&t.done, SHORT_LAYOUT, bytes + TABLE_SIZE);
  int err = 0;
  if (replace_file(files().path, bytes, sizeof bytes, NEW_FILE_MODE, err)) return true;
  report_file_error(files().path, "not saved", err);
  return false;
}

// Whatever a damaged table still held is kept beside it before it is
// replaced; an empty file holds nothing worth keeping. False when the copy
// cannot be made: the damaged file must then stay where it is.
bool keep_damaged_copy(const std::vector<uint8_t>& raw) {
  const char* path = files().path;
  const char* damaged_copy = files().damaged_copy;
  if (raw.empty()) {
    std::fprintf(stderr, "%s: empty, given the default table\n", path);
    return true;
  }
  int err = 0;
  if (!replace_file(damaged_copy, raw.data(), raw.size(), NEW_FILE_MODE, err)) {
    std::fprintf(stderr, "%s: damaged (%zu of %zu bytes) and no copy could be kept in %s: %s\n", path, raw.size(),
                 FILE_SIZE, damaged_copy, file_error_text(err));
    return false;
  }
  std::fprintf(stderr, "%s: damaged (%zu of %zu bytes), a copy is kept in %s\n", path, raw.size(), FILE_SIZE,
               damaged_copy);
  return true;
}

// Someone holds the table's lock far longer than any game would: a game that
// hangs, or a stale lock. Waiting longer would only freeze the screen.
bool note_busy_lock(const DirectoryLock& lock, const char* path, const char* done) {
  if (lock.busy()) std::fprintf(stderr, "%s: another process held its lock for a second; %s without it\n", path, done);
  return lock.busy();
}

void use_table(const Table& t) {
  std::memcpy(TopTen, t.entries, sizeof TopTen);
  garden_done = t.done;
}

// A name up to and including its terminator; the bytes after it stay as they were.
void copy_name(char (&to)[12], const char (&from)[12]) {
  const void* end = std::memchr(from, '\0', sizeof from);
  const size_t n = end ? static_cast<size_t>(static_cast<const char*>(end) - from) + 1 : sizeof from;
  std::memcpy(to, from, n);
}

bool enters(const TopEntry (&entries)[TOP_ENTRIES], const TopEntry& e) {
  return e.score > 0 && e.score > entries[TOP_ENTRIES - 1].score;
}

void insert(TopEntry (&entries)[TOP_ENTRIES], const TopEntry& e) {
  TopEntry& last = entries[TOP_ENTRIES - 1];
  copy_name(last.name, e.name);
  last.time = e.time;
  last.percent = e.percent;
  last.score = e.score;
  // Stable: a new result goes below older ones with the same score.
  std::stable_sort(entries, entries + TOP_ENTRIES,
                   [](const TopEntry& a, const TopEntry& b) { return compare_scores(a, b) < 0; });
}

void load_table() {
  const char* path = files().path;
  const DirectoryLock lock(path);
  note_busy_lock(lock, path, "read");
  Table t{};
  std::vector<uint8_t> raw;
  int err = 0;
  switch (read_table(t, garden_done, raw, err)) {
    case Found::whole: break;
    case Found::missing:
      set_default(t);
      t.done = 0;
      write_table(t);
      break;
    case Found::damaged:
      if (keep_damaged_copy(raw)) write_table(t);
      break;
    case Found::unreadable:
      // Shown as the default, and never replaced: what it holds may yet be read.
      report_file_error(path, "not loaded", err);
      set_default(t);
      t.done = 0;
      break;
  }
  use_table(t);
}

}  // namespace

int compare_scores(const TopEntry& a, const TopEntry& b) {
  if (a.score < b.score) return 1;
  if (a.score > b.score) return -1;
  return 0;
}

void load_top_ten() {
  table_rules = RULES_ORIGINAL;
  load_table();
}

// A garden finished under either rules opens the mixed garden, so the other
// table's flag counts too; and one finished in this run stays finished.
void load_top_ten_of(int16_t rules) {
  const int16_t before = garden_done;
  const int16_t chosen = rules == RULES_GENTLE ? RULES_GENTLE : RULES_ORIGINAL;
  table_rules = chosen == RULES_GENTLE ? RULES_ORIGINAL : RULES_GENTLE;
  load_table();
  const int16_t other_done = garden_done;
  table_rules = chosen;
  load_table();
  if (garden_done == 0) garden_done = other_done != 0 ? other_done : before;
}

void record_result() {
  new_entry.time = Clock;
  new_entry.score = Bug.score;
  new_entry.percent = Bug.percent;
}

bool result_enters_table() { return enters(TopTen, new_entry); }

bool enter_result() {
  // Another game in the same directory may have written the table since it
  // was loaded: the result goes into what is on the disk now.
  const char* path = files().path;
  const DirectoryLock lock(path);
  table_lock_busy = note_busy_lock(lock, path, "entered");
  Table t{};
  std::vector<uint8_t> raw;
  int err = 0;
  bool may_replace = true;
  switch (read_table(t, garden_done, raw, err)) {
    case Found::whole: break;
    case Found::missing:
      std::memcpy(t.entries, TopTen, sizeof t.entries);
      break;
    case Found::damaged: may_replace = keep_damaged_copy(raw); break;
    case Found::unreadable:
      report_file_error(path, "not replaced, it cannot be read", err);
      std::memcpy(t.entries, TopTen, sizeof t.entries);
      may_replace = false;
      break;
  }
  // An unlock from either game is kept.
  if (garden_done != 0) t.done = garden_done;
  if (enters(t.entries, new_entry)) insert(t.entries, new_entry);
  use_table(t);
  table_written = may_replace && write_table(t);
  return table_written;
}

bool top_ten_written() { return table_written; }
bool top_ten_lock_was_busy() { return table_lock_busy; }

int16_t top_ten_rules() { return table_rules; }

void format_top_entry(const TopEntry& e, char* out, size_t size) {
  // A name read from the file need not be terminated within its 12 bytes.
  const ClockFace face = clock_face(e.time);
  std::snprintf(out, size, "%-8.12s %2d:%02d %3d %4d", e.name, face.minutes, face.seconds, e.percent, e.score);
}
