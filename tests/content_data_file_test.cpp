/*
 * Tests the record reader and the sprite and garden loaders against files written into a fresh
 * temporary directory for each test. DataFileTest writes a file, passes it to read_data_file and
 * collects every record as "key|values", so tables of inputs can be compared with expected lists.
 * ContentFileTest builds on that fixture: it writes bmp/hummy.elf and bmp/garden.elf, loads
 * sprites and then the garden, and frees the loaded content before the directory is removed. The
 * last test loads the generated game content where it lies, when present, and expects no warnings.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "content/content.h"
#include "content/data_file.h"
#include "world/world.h"

namespace fs = std::filesystem;

namespace {

// Runs each test inside a fresh temporary directory.
class DataFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The starting directory is kept so TearDown can return to it; until then every relative path
    // in a test lands in the temporary directory.
    home_ = fs::current_path();
    char tmpl[] = "/tmp/buzz_content_XXXXXX";
    // An ASSERT in SetUp stops the test before the directory change when no temporary directory
    // could be made.
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    fs::current_path(dir_);
  }
  void TearDown() override {
    // Leaves the directory before removing it, so the process is not left sitting in a deleted
    // directory.
    fs::current_path(home_);
    fs::remove_all(dir_);
  }
  static void write(const std::string& path, const std::string& text) {
    // A bare name such as "data.elf" has an empty parent path, so "." is created instead.
    fs::create_directories(fs::path(path).parent_path().empty() ? "." : fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  // Every record of text as "key|values".
  static std::vector<std::string> records(const std::string& text, const char* keys = "sqg#") {
    write("data.elf", text);
    std::vector<std::string> got;
    // EXPECT rather than ASSERT, so a failed read still returns whatever was collected and the
    // caller's comparison shows it.
    EXPECT_TRUE(read_data_file("data.elf", keys, [&](char key, const char* values) {
      got.push_back(std::string(1, key) + "|" + values);
    }));
    return got;
  }
  fs::path home_, dir_;
};

using Strings = std::vector<std::string>;

TEST_F(DataFileTest, ReaderFindsEachRecordOnce) {
  const std::string long_remark(600, 'x');
  const std::vector<std::pair<std::string, Strings>> cases = {
      {"g:1,2\n", {"g|1,2"}},
      {"g:1,2\r\ns:3\r\n", {"g|1,2", "s|3"}},
      {"g:1,2 remark s:9\n", {"g|1,2"}},
      {"x:g:1 ignored\ng:2\n", {"g|2"}},
      {":\n:g:5\n", {"g|5"}},
      {"# header\n#:7\n", {"#|7"}},
      {"g:1\ns:4", {"g|1", "s|4"}},
      {"g:1\n" + long_remark + "\ns:2\n" + long_remark + "\n", {"g|1", "s|2"}},
      {"g:1\\2\nw:x\nq:3\tz\n", {"g|1", "q|3"}},
      {"no records here at all", {}},
  };
  // Each failing case prints its input text.
  for (const auto& [text, want] : cases) EXPECT_EQ(records(text), want) << text;
  // With keys "#w", the w record is read and the g record is skipped.
  EXPECT_EQ(records("#:2\nw:buzz\ng:1\n", "#w"), (Strings{"#|2", "w|buzz"}));
}

TEST_F(DataFileTest, LongRecordIsCutToTheBuffer) {
  const std::string values(400, '7');
  const Strings got = records("g:" + values + "\ns:1\n");
  ASSERT_EQ(got.size(), 2u);
  // The record buffer holds the key, the colon, the values and a terminating zero, so the values
  // keep RECORD_SIZE - 3 characters; "g|" adds two more.
  EXPECT_EQ(got[0].size(), 2u + RECORD_SIZE - 1 - 2);
  // The rest of the cut line yields no record, and the next line is still read.
  EXPECT_EQ(got[1], "s|1");
}

TEST_F(DataFileTest, ReadRecordCopiesKeyAndColon) {
  char record[RECORD_SIZE];
  EXPECT_TRUE(read_record("remark\n  q:1,2,3,4 tail", record, "sqg#"));
  EXPECT_STREQ(record, "q:1,2,3,4");
  EXPECT_FALSE(read_record("z:q:1\n", record, "sqg#"));
  EXPECT_FALSE(read_record("", record, "sqg#"));
}

TEST_F(DataFileTest, MissingFileReportsErrno) {
  int err = 0;
  EXPECT_FALSE(read_data_file("nothing.elf", "#w", [](char, const char*) {}, &err));
  EXPECT_EQ(err, ENOENT);
}

TEST(ParseValues, AtoiStyleWithEmptyValuesSkipped) {
  struct Case {
    const char* text;
    int count;
    std::vector<int32_t> want;
  };
  const Case cases[] = {
      {"3,,0,2,1,0,2", 6, {3, 0, 2, 1, 0, 2}},
      {"-5,+7,12abc,abc,", 4, {-5, 7, 12, 0, 0, 0}},
      {"1,2", 2, {1, 2, 0, 0, 0, 0}},
      {"", 0, {0, 0, 0, 0, 0, 0}},
      {",,,9", 1, {9, 0, 0, 0, 0, 0}},
      {"1,2,3,4,5,6,7,8", 8, {1, 2, 3, 4, 5, 6}},
  };
  for (const Case& c : cases) {
    // Filled with 99 so any slot the parser leaves unset shows as 99 rather than passing as a
    // zero.
    std::vector<int32_t> out(6, 99);
    // The count covers every value found, even past the six stored: "1,2,3,4,5,6,7,8" returns 8
    // with only 1 to 6 written. "abc" counts as a 0, while empty fields are not counted.
    EXPECT_EQ(parse_values(c.text, out.data(), 6), c.count) << c.text;
    EXPECT_EQ(out, c.want) << c.text;
  }
}

}  // namespace

namespace {

// A small sprite table: sprite 1 is an 8-pixel stem, sprite 2 an 18-pixel head.
const char* const SPRITES =
    "#:3\n"
    "s:0,0,0,0,0,0,0\n"
    "q:0,0,10,5\n"
    "s:1,2,3,4,5,0,7\n"
    "q:0,0,4,8\n"
    "s:-1,-2,-3,-4,-5,2,-7,9 three frames\n"
    "q:0,0,6,18\n"
    "q:6,0,6,17\n";

class ContentFileTest : public DataFileTest {
 protected:
  void TearDown() override {
    // Frees the loaded tables before the base TearDown removes the files' directory.
    free_content();
    DataFileTest::TearDown();
  }
  void load(const std::string& sprites, const std::string& garden) {
    write("bmp/hummy.elf", sprites);
    write("bmp/garden.elf", garden);
    load_sprite_file();
    load_garden_file();
  }
  // Loads and returns the number of lines written to stderr meanwhile.
  int load_counting_warnings(const std::string& sprites, const std::string& garden) {
    ::testing::internal::CaptureStderr();
    load(sprites, garden);
    const std::string err = ::testing::internal::GetCapturedStderr();
    // Newlines are counted, so each warning is expected to take exactly one line.
    return static_cast<int>(std::count(err.begin(), err.end(), '\n'));
  }
};

TEST_F(ContentFileTest, SpriteRecordsFillTheTable) {
  load(SPRITES, "#:320,240,1,0,0\n");
  ASSERT_EQ(sprite_count, 3);
  const Sprite& s1 = sprite_info(1);
  EXPECT_EQ((std::vector<int>{s1.hot_left, s1.hot_top, s1.hot_right, s1.hot_bottom, s1.aux1, s1.frame_count, s1.aux2,
                              s1.aux3}),
            (std::vector<int>{1, 2, 3, 4, 5, 0, 7, 0}));
  // The eighth value of sprite 2's s record fills aux3; sprite 1's record has only seven values,
  // so its aux3 stays 0.
  EXPECT_EQ(sprite_info(2).aux3, 9);
  EXPECT_EQ(sprite_info(2).hot_left, -1);
  // frame numbering starts again at each s record
  EXPECT_EQ(sprite_frame(1, 0).h, 8);
  EXPECT_EQ(sprite_frame(2, 0).h, 18);
  EXPECT_EQ(sprite_frame(2, 1).x, 6);
  const Rect& third = sprite_frame(2, 2);
  // The same address shows that sprite_frame returns a reference into Sprites. Sprite 2, with a
  // frame count of 2, has three frame slots, and the third stays zero because no q record fills
  // it.
  EXPECT_EQ(&third, &Sprites[2].frames[2]);
  EXPECT_EQ((std::vector<int>{third.x, third.y, third.w, third.h}), (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(Sprites[3].frames, nullptr);
}

TEST_F(ContentFileTest, GardenRecordsPlaceTheFlowers) {
  std::string garden = "#:1280,240,64,1,77\n";
  for (int k = 0; k < 9; ++k) garden += "g:1,1,2,1,24,3\n";
  garden += "g:3,,0,2,1,0,2 the worked flower\n";
  load(SPRITES, garden);
  EXPECT_EQ((std::vector<int>{Garden.width, Garden.height, Garden.column_width, Garden.backdrop_sprite, Garden.extra}),
            (std::vector<int>{1280, 240, 20, 1, 77}));
  ASSERT_EQ(flower_count, 64);
  const Flower& f = Flowerbed[9];
  // x is the index times the column width: 9 * 20 = 180. The empty field in "3,,0,2,1,0,2" is
  // skipped, giving the values 3,0,2,1,0,2.
  EXPECT_EQ((std::vector<int>{f.x, f.top, f.sky_height, f.head_sprite, f.stem_sprite, f.bud_sprite, f.bud_y}),
            (std::vector<int>{180, 198, 0, 2, 1, 0, 224}));
  EXPECT_EQ(Flowerbed[0].sky_height, 8);
  EXPECT_EQ(Flowerbed[0].bud_y, 240 - 3 * 8);
  // The OR is zero only when all three fields are, so every flower after the ten records stays
  // empty up to index 64.
  for (int k = 10; k <= 64; ++k) EXPECT_EQ(Flowerbed[k].x | Flowerbed[k].top | Flowerbed[k].head_sprite, 0) << k;
}

TEST_F(ContentFileTest, BrokenFilesStayInsideTheirTables) {
  struct Case {
    const char* name;
    std::string sprites, garden;
    int warnings;
  };
  const std::string fine_sprites = SPRITES;
  const std::string fine_garden = "#:40,240,2,1,0\ng:1,0,2,1,0,1\n";
  const Case cases[] = {
      {"q before any s", "#:1\nq:1,1,1,1\ns:0,0,0,0,0,0,0\n", fine_garden, 1},
      {"extra q", fine_sprites + "q:1,1,1,1\nq:2,2,2,2\nq:3,3,3,3\n", fine_garden, 2},
      {"extra s and its frames", fine_sprites + "s:0,0,0,0,0,0,0\ns:0,0,0,0,0,1,0\nq:1,1,1,1\n", fine_garden, 2},
      {"second sprite header", "#:0\n#:40\ns:0,0,0,0,0,0,0\ns:0,0,0,0,0,0,0\n", fine_garden, 2},
      {"sprite before header", "s:0,0,0,0,0,0,0\nq:0,0,1,1\n#:0\n", fine_garden, 2},
      {"short s and q", "#:0\ns:0,0\nq:1\n", fine_garden, 2},
      {"negative frame count", "#:0\ns:0,0,0,0,0,-3,0\nq:1,1,1,1\nq:1,1,1,1\n", fine_garden, 2},
      {"g before header", fine_sprites, "g:1,0,2,1,0,1\n" + fine_garden, 1},
      {"extra g", fine_sprites, fine_garden + "g:1,0,2,1,0,1\ng:1,0,2,1,0,1\ng:1,0,2,1,0,1\n", 1},
      {"second garden header", fine_sprites, fine_garden + "#:1,1,1,1,1\n", 1},
      {"no flowers", fine_sprites, "#:40,240,0,1,0\ng:1,0,2,1,0,1\n", 2},
      {"negative flowers", fine_sprites, "#:40,240,-5,1,0\ng:1,0,2,1,0,1\n", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Broken records warn and are dropped without writing past either table.
    EXPECT_EQ(load_counting_warnings(c.sprites, c.garden), c.warnings);
    EXPECT_GE(flower_count, 0);
    if (flower_count == 0) {
      // With no flowers, column_width is expected to stay zero as well.
      EXPECT_EQ(Garden.column_width, 0);
    }
    // Each case frees its tables so the next case starts empty.
    free_content();
  }
}

TEST_F(ContentFileTest, FlowerbedIsWholeWhenGiven) {
  // The header's count sizes the row; 3 flowers allow 4 records.
  load(SPRITES, "#:90,240,3,1,0\ng:0,0,0,0,20,0\ng:0,0,0,0,22,0\ng:0,0,0,0,23,0\ng:0,0,0,0,24,0\n");
  // 90 / 3 = 30; the fourth record lands at index 3, so its x is 3 * 30 = 90.
  EXPECT_EQ(Garden.column_width, 30);
  EXPECT_EQ(Flowerbed[3].bud_sprite, 24);
  EXPECT_EQ(Flowerbed[3].x, 90);
}

}  // namespace

namespace {

// The generated game content reads cleanly: every record has its place.
TEST(GameContent, GeneratedFilesReadWithoutComplaint) {
  const fs::path home = fs::current_path();
  const fs::path game = BUZZ_GAME_DIR;
  if (!fs::exists(game / "bmp/hummy.elf") || !fs::exists(game / "bmp/garden.elf"))
    GTEST_SKIP() << "no generated content in " << game;
  fs::current_path(game);
  ::testing::internal::CaptureStderr();
  load_sprite_file();
  load_garden_file();
  const std::string err = ::testing::internal::GetCapturedStderr();
  // The directory is restored before any check, so the ASSERT below cannot leave the process in
  // the game directory.
  fs::current_path(home);
  EXPECT_EQ(err, "");
  EXPECT_GE(sprite_count, 34);
  EXPECT_GT(sprite_frame(34).w, 0);
  EXPECT_GT(flower_count, 0);
  EXPECT_GT(Garden.column_width, 0);
  ASSERT_NE(Flowerbed, nullptr);
  EXPECT_GT(Flowerbed[flower_count - 1].x, 0);
  free_content();
}

}  // namespace
