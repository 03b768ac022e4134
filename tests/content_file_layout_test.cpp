// Records go into files little-endian on any machine: the field lists give
// the same bytes as memory on this machine, the right bytes for a big-endian
// one, and a short file fills only the bytes that arrived.
#include <gtest/gtest.h>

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
