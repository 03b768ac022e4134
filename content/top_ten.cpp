// The ten best results and the garden_done flag, kept in "topten".
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "content/content.h"
#include "content/file_layout.h"
#include "content/top_ten.h"
#include "world/world.h"

TopEntry TopTen[TOP_ENTRIES];
TopEntry new_entry{" ", 0, 0, 0};

namespace {

constexpr const char* PATH = "topten";
constexpr TopEntry DEFAULT_BEST{"TU BUZZD", 12500, 1875, 45};

int open_table() { return open(PATH, O_RDWR | O_CREAT, 0660); }

void write_table(int fd) {
  write_fields(fd, TopTen, TOP_TEN_LAYOUT);
  write_fields(fd, &garden_done, SHORT_LAYOUT);
}

// A table too short to be one: empty places under the default best result.
void write_default_table(int fd) {
  for (TopEntry& e : TopTen) {
    e.name[0] = '\0';
    e.time = 0;
    e.score = 0;
  }
  TopTen[0] = DEFAULT_BEST;
  lseek(fd, 0, SEEK_SET);
  if (ftruncate(fd, 0) != 0) return;
  write_table(fd);
}

// A name up to and including its terminator; the bytes after it stay as they were.
void copy_name(char (&to)[12], const char (&from)[12]) {
  const void* end = std::memchr(from, '\0', sizeof from);
  const size_t n = end ? static_cast<size_t>(static_cast<const char*>(end) - from) + 1 : sizeof from;
  std::memcpy(to, from, n);
}

}  // namespace

int compare_scores(const TopEntry& a, const TopEntry& b) {
  if (a.score < b.score) return 1;
  if (a.score > b.score) return -1;
  return 0;
}

void load_top_ten() {
  const int fd = open_table();
  if (fd < 0) return;
  if (read_fields(fd, TopTen, TOP_TEN_LAYOUT) < static_cast<long>(sizeof TopTen)) write_default_table(fd);
  lseek(fd, 0, SEEK_SET);
  read_fields(fd, TopTen, TOP_TEN_LAYOUT);
  if (read_fields(fd, &garden_done, SHORT_LAYOUT) != static_cast<long>(sizeof garden_done)) garden_done = 0;
  if (garden_done > 0) garden_done = 1;
  close(fd);
}

void record_result() {
  new_entry.time = Clock;
  new_entry.score = Bug.score;
  new_entry.percent = Bug.percent;
}

bool result_enters_table() { return new_entry.score > 0 && new_entry.score > TopTen[TOP_ENTRIES - 1].score; }

void enter_result() {
  TopEntry& last = TopTen[TOP_ENTRIES - 1];
  copy_name(last.name, new_entry.name);
  last.time = new_entry.time;
  last.percent = new_entry.percent;
  last.score = new_entry.score;
  // Stable: a new result goes below older ones with the same score.
  std::stable_sort(TopTen, TopTen + TOP_ENTRIES,
                   [](const TopEntry& a, const TopEntry& b) { return compare_scores(a, b) < 0; });
  const int fd = open_table();
  if (fd < 0) return;
  write_table(fd);
  close(fd);
}

void format_top_entry(const TopEntry& e, char* out, size_t size) {
  // A name read from the file need not be terminated within its 12 bytes.
  const ClockFace face = clock_face(e.time);
  std::snprintf(out, size, "%-8.12s %2d:%02d %3d %4d", e.name, face.minutes, face.seconds, e.percent, e.score);
}
