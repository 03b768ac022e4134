// Records go into files little-endian on any machine: the field lists give
// the same bytes as memory on this machine, the right bytes for a big-endian
// one, and a short file fills only the bytes that arrived.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <vector>

#include "content/content.h"
#include "content/file_layout.h"
#include "world/world.h"

namespace {

BugRecord sample_bug() {
  BugRecord b{};
  b.level = 1;
  b.score = 0x1234;
  b.lives = -2;
  b.dir = 0xBEEF;
  b.x = 9876;
  b.percent = 45;
  return b;
}

TEST(FileLayout, EachLayoutCoversItsRecord) {
  EXPECT_EQ(layout_size(CLOCK_LAYOUT) + layout_size(BUG_LAYOUT) + layout_size(SPIDER_LAYOUT) + layout_size(WEB_LAYOUT) +
                layout_size(OPTIONS_LAYOUT) + layout_size(VPORT_LAYOUT) + layout_size(GARDEN_LAYOUT),
            252u);
  EXPECT_EQ(layout_size(BUD_LAYOUT), 36u);
  EXPECT_EQ(layout_size(TOP_TEN_LAYOUT) + layout_size(SHORT_LAYOUT), 202u);
}

TEST(FileLayout, FieldsAreLittleEndianWhateverTheMachine) {
  const BugRecord bug = sample_bug();
  uint8_t file[28];
  record_to_file(&bug, BUG_LAYOUT, file, false);
  EXPECT_EQ(std::memcmp(file, &bug, sizeof bug), 0);  // a little-endian machine writes its memory as it is
  EXPECT_EQ(file[10], 0x34);                           // score
  EXPECT_EQ(file[11], 0x12);
  EXPECT_EQ(file[14], 0xEF);                           // dir
  EXPECT_EQ(file[15], 0xBE);

  // A big-endian machine's memory holds each field the other way round; its
  // file must come out the same.
  uint8_t big[28];
  for (size_t i = 0; i < sizeof big; i += 2) {
    big[i] = file[i + 1];
    big[i + 1] = file[i];
  }
  uint8_t from_big[28];
  record_to_file(big, BUG_LAYOUT, from_big, true);
  EXPECT_EQ(std::memcmp(from_big, file, sizeof file), 0);
  uint8_t back[28];
  record_from_file(back, BUG_LAYOUT, file, sizeof file, true);
  EXPECT_EQ(std::memcmp(back, big, sizeof back), 0);
}

TEST(FileLayout, WebKeepsItsPaddingBytesAndWideFields) {
  WebStrand web[WEB_STRANDS]{};
  web[2].x3 = -70000;
  web[2].hits = 4;
  web[5].pad[1] = 7;
  std::vector<uint8_t> file(layout_size(WEB_LAYOUT));
  record_to_file(web, WEB_LAYOUT, file.data());
  WebStrand back[WEB_STRANDS];
  std::memset(back, 0xAA, sizeof back);
  record_from_file(back, WEB_LAYOUT, file.data(), file.size());
  EXPECT_EQ(std::memcmp(back, web, sizeof web), 0);
  EXPECT_EQ(file[2 * 28 + 16], static_cast<uint8_t>(-70000 & 0xFF));
}

// A record's field as the compiler lays it out.
struct Field {
  size_t offset, size;
};

// What a big-endian machine holds in memory for the little-endian bytes
// `file`: each field's bytes the other way round.
std::vector<uint8_t> big_endian_memory(const uint8_t* file, size_t size, const std::vector<Field>& fields) {
  std::vector<uint8_t> big(file, file + size);
  for (const Field& f : fields)
    for (size_t i = 0; i < f.size; ++i) big[f.offset + i] = file[f.offset + f.size - 1 - i];
  return big;
}

// The records whose fields are not all one width: each layout must follow the
// record's own fields, or a big-endian machine writes and reads wrong bytes
// (on a little-endian one every layout of the right size looks the same).
TEST(FileLayout, MixedWidthRecordsRoundTripOnABigEndianMachine) {
  WebStrand web[WEB_STRANDS]{};
  for (size_t i = 0; i < sizeof web; ++i) reinterpret_cast<uint8_t*>(web)[i] = static_cast<uint8_t>(i * 7 + 1);
  std::vector<Field> web_fields;
  for (size_t n = 0; n < WEB_STRANDS; ++n) {
    const size_t at = n * sizeof(WebStrand);
    for (size_t off : {offsetof(WebStrand, x1), offsetof(WebStrand, y1), offsetof(WebStrand, x2),
                       offsetof(WebStrand, y2), offsetof(WebStrand, x3), offsetof(WebStrand, y3)})
      web_fields.push_back({at + off, sizeof(int32_t)});
    web_fields.push_back({at + offsetof(WebStrand, hits), sizeof web[0].hits});
    web_fields.push_back({at + offsetof(WebStrand, pad), 1});
    web_fields.push_back({at + offsetof(WebStrand, pad) + 1, 1});
  }

  TopEntry top[TOP_ENTRIES]{};
  for (size_t i = 0; i < sizeof top; ++i) reinterpret_cast<uint8_t*>(top)[i] = static_cast<uint8_t>(i * 5 + 3);
  std::vector<Field> top_fields;
  for (size_t n = 0; n < TOP_ENTRIES; ++n) {
    const size_t at = n * sizeof(TopEntry);
    for (size_t c = 0; c < sizeof top[0].name; ++c) top_fields.push_back({at + offsetof(TopEntry, name) + c, 1});
    top_fields.push_back({at + offsetof(TopEntry, time), sizeof top[0].time});
    top_fields.push_back({at + offsetof(TopEntry, score), sizeof top[0].score});
    top_fields.push_back({at + offsetof(TopEntry, percent), sizeof top[0].percent});
  }

  struct Case {
    const char* name;
    const void* record;
    size_t size;
    FieldWidths layout;
    const std::vector<Field>& fields;
  };
  for (const Case& c : {Case{"web", web, sizeof web, WEB_LAYOUT, web_fields},
                        Case{"top ten", top, sizeof top, TOP_TEN_LAYOUT, top_fields}}) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(layout_size(c.layout), c.size);
    // Any bytes will do as the file's.
    const auto* file = static_cast<const uint8_t*>(c.record);
    const std::vector<uint8_t> big = big_endian_memory(file, c.size, c.fields);
    std::vector<uint8_t> out(c.size);
    record_to_file(big.data(), c.layout, out.data(), true);
    EXPECT_EQ(std::memcmp(out.data(), file, c.size), 0);
    std::vector<uint8_t> back(c.size);
    record_from_file(back.data(), c.layout, file, c.size, true);
    EXPECT_EQ(back, big);
  }
}

TEST(FileLayout, ShortFileFillsOnlyTheBytesThatArrived) {
  const BugRecord bug = sample_bug();
  uint8_t file[28];
  record_to_file(&bug, BUG_LAYOUT, file);
  for (size_t count : {0u, 1u, 11u, 17u, 28u}) {
    SCOPED_TRACE(count);
    BugRecord got{};
    std::memset(&got, 0x5C, sizeof got);
    BugRecord want = got;
    std::memcpy(&want, file, count);  // what a short read into the record leaves here
    record_from_file(&got, BUG_LAYOUT, file, count);
    EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0);
  }
}

}  // namespace
