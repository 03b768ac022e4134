// The record reader and the value parser shared by the three text data files.
// The first byte picks the key letters; the rest is the file's text.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "content/content.h"
#include "content/data_file.h"
#include "harness.h"

namespace {

constexpr const char* kKeySets[] = {"sqg#", "#w"};

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::enter_scratch_game();
  if (size == 0) return 0;
  const char* keys = kKeySets[data[0] & 1];
  fuzz::write_file("record.elf", data + 1, size - 1);
  int records = 0;
  read_data_file("record.elf", keys, [&](char key, const char* values) {
    check(key != '\0' && std::strchr(keys, key) != nullptr);
    check(std::strlen(values) <= RECORD_SIZE - 3);
    int32_t v[8];
    const int found = parse_values(values, v, 8);
    check(found >= 0);
    for (int i = found; i < 8; ++i) check(v[i] == 0);
    ++records;
  });
  // The same text straight from memory, as a terminated string.
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  char record[RECORD_SIZE];
  const bool found = read_record(text.c_str(), record, keys);
  check(found == (records > 0));
  if (found) check(std::strlen(record) < RECORD_SIZE && record[1] == ':');
  return 0;
}
