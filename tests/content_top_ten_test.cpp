/*
 * Tests the top-ten table held in the global TopTen array and its files: "topten" for the original
 * rules and "topten.gentle" for the gentle ones. The tests cover loading a missing, short or
 * flagged file, deciding whether new_entry enters and at which place, writing the table back,
 * formatting table lines and copying a run into new_entry. Each file image is the raw bytes of
 * TopTen followed by a two-byte garden_done flag, and table_bytes rebuilds that image from memory
 * for comparison. Each test runs in its own temporary directory with TopTen, new_entry and
 * garden_done reset, because these globals carry over between tests.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "content/content.h"
#include "content/top_ten.h"
#include "world/world.h"

namespace fs = std::filesystem;

namespace {

class TopTenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = fs::current_path();
    char tmpl[] = "/tmp/buzz_topten_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    fs::current_path(dir_);
    // TopTen is cleared with memset so no entry from an earlier test can survive into this one.
    std::memset(TopTen, 0, sizeof TopTen);
    new_entry = TopEntry{" ", 0, 0, 0};
    garden_done = 0;
  }
  void TearDown() override {
    fs::current_path(home_);
    fs::remove_all(dir_);
  }
  static void write_file(const std::string& bytes) { std::ofstream("topten", std::ios::binary) << bytes; }
  static std::string file_bytes() {
    std::ifstream in("topten", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Rebuilds the expected file image as the in-memory table followed by the flag in host byte
  // order. Its 200 table bytes plus 2 flag bytes give the 202 checked elsewhere.
  static std::string table_bytes(int16_t flag) {
    std::string s(reinterpret_cast<const char*>(TopTen), sizeof TopTen);
    return s + std::string(reinterpret_cast<const char*>(&flag), 2);
  }
  // The 64-byte buffer holds the longest line the tests expect.
  static std::string line_of(const TopEntry& e) {
    char line[64];
    format_top_entry(e, line, sizeof line);
    return line;
  }
  // Fills places from 0 upward and overwrites the fourth name byte with the place digit, so the
  // names become "OLD0", "OLD1" and so on and each entry can be told apart.
  static void fill_scores(std::initializer_list<int16_t> scores) {
    int i = 0;
    for (int16_t s : scores) {
      TopTen[i] = TopEntry{"OLD", 0, s, 0};
      TopTen[i].name[3] = static_cast<char>('0' + i);
      ++i;
    }
  }
  fs::path home_, dir_;
};

TEST_F(TopTenTest, MissingFileGetsTheDefaultTable) {
  // With umask 0 the file gets exactly the mode load_top_ten asks for, so the 0660 check sees no
  // bits masked off.
  const mode_t old_mask = umask(0);
  load_top_ten();
  umask(old_mask);
  EXPECT_EQ(file_bytes().size(), 202u);
  EXPECT_EQ(file_bytes(), table_bytes(0));
  struct stat st {};
  ASSERT_EQ(stat("topten", &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0660u);
  EXPECT_EQ(line_of(TopTen[0]), "TU BUZZD 11:34  45 1875");
  // The default table fills only place 0; every other place has score 0.
  for (int i = 1; i < TOP_ENTRIES; ++i) EXPECT_EQ(TopTen[i].score, 0);
}

// Cases: a stored 3 is read as 1, -1 stays -1, 0 stays 0, and a file cut to 200 bytes with no flag
// gives 0. Setting garden_done to 5 before each load shows that the value was overwritten. Entry 4
// surviving shows the table itself was read.
TEST_F(TopTenTest, GardenDoneFlagFromFile) {
  struct Case {
    int16_t stored;
    bool has_flag;
    int16_t want;
  };
  // Each case is taken by value from the initializer list.
  for (const Case c : {Case{3, true, 1}, Case{-1, true, -1}, Case{0, true, 0}, Case{1, false, 0}}) {
    std::memset(TopTen, 0, sizeof TopTen);
    TopTen[4] = TopEntry{"KEEP", 99, 321, 7};
    std::string bytes = table_bytes(c.stored);
    if (!c.has_flag) bytes.resize(200);
    write_file(bytes);
    garden_done = 5;
    std::memset(TopTen, 0, sizeof TopTen);
    load_top_ten();
    EXPECT_EQ(garden_done, c.want) << c.stored;
    EXPECT_EQ(TopTen[4].score, 321);
  }
}

// A table cut short keeps the whole entries it still holds, and what it
// held is copied aside before it is replaced.
TEST_F(TopTenTest, ShortTableKeepsItsWholeEntriesAndACopy) {
  struct Case {
    size_t size;
    int kept;         // whole entries that survive
    int16_t in_memory;  // garden_done before the load
    int16_t want_flag;
  };
  // Entries are 20 bytes each, so 101 bytes keep 5 whole entries, 150 keep 7 and 19 keep none.
  // Below 200 bytes the flag already in memory is kept. At 200 or 201 bytes, where the flag is
  // missing or only one byte of it is there, the flag comes out 0. In every case the file is
  // rewritten whole with that flag, and topten.damaged holds the exact short bytes.
  const Case cases[] = {
      {101, 5, 1, 1}, {150, 7, 0, 0}, {19, 0, 1, 1}, {200, 10, 1, 0}, {201, 10, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    fs::remove("topten.damaged");
    // The full table has scores 1000 down to 991 and is written with flag 1.
    for (int i = 0; i < TOP_ENTRIES; ++i) TopTen[i] = TopEntry{"PLAYER", 100u + i, int16_t(1000 - i), int16_t(i)};
    const std::string full = table_bytes(1);
    write_file(full.substr(0, c.size));
    std::memset(TopTen, 0, sizeof TopTen);
    garden_done = c.in_memory;
    load_top_ten();
    EXPECT_EQ(garden_done, c.want_flag);
    for (int i = 0; i < c.kept; ++i) EXPECT_EQ(TopTen[i].score, 1000 - i) << i;
    for (int i = c.kept; i < TOP_ENTRIES; ++i) {
      // When no whole entry survives, place 0 gets the default entry instead of zeros.
      if (i == 0) {
        EXPECT_EQ(line_of(TopTen[0]), "TU BUZZD 11:34  45 1875");
        continue;
      }
      EXPECT_EQ(TopTen[i].score, 0) << i;
      EXPECT_EQ(TopTen[i].name[0], '\0') << i;
    }
    EXPECT_EQ(file_bytes(), table_bytes(c.want_flag));
    std::ifstream copy("topten.damaged", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copy), {}), full.substr(0, c.size));
  }
  // An empty table holds nothing to keep: the default, and no copy.
  fs::remove("topten.damaged");
  // An empty file counts as nothing to keep: the default table is written as 202 bytes and no copy
  // is made.
  write_file("");
  load_top_ten();
  EXPECT_EQ(line_of(TopTen[0]), "TU BUZZD 11:34  45 1875");
  EXPECT_EQ(file_bytes().size(), 202u);
  EXPECT_FALSE(fs::exists("topten.damaged"));
}

TEST_F(TopTenTest, WhoEntersAndWhere) {
  struct Case {
    const char* name;
    std::vector<int16_t> scores;
    int16_t score;
    int place;  // -1: does not enter
  };
  // An equal score goes below the existing ones. With four 600s at places 3 to 6, a new 600 lands
  // at place 7. A 500 that ties the tenth place does not enter, while 501 takes place 9. Scores of
  // 0 or less never enter, even into an empty table. With a single 1875 at the top, another 1875
  // goes to place 1.
  const Case cases[] = {
      {"zero never enters", {}, 0, -1},
      {"negative never enters", {}, -5, -1},
      {"empty place", {1875}, 1875, 1},
      {"tie with tenth", {900, 800, 700, 600, 600, 600, 600, 550, 520, 500}, 500, -1},
      {"one above tenth", {900, 800, 700, 600, 600, 600, 600, 550, 520, 500}, 501, 9},
      {"below equal scores", {900, 800, 700, 600, 600, 600, 600, 550, 520, 500}, 600, 7},
      {"new best", {900, 800}, 901, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::memset(TopTen, 0, sizeof TopTen);
    int i = 0;
    // Longer than the new name, so no tail of an old one can hide behind it.
    for (int16_t s : c.scores) TopTen[i++] = TopEntry{"OLD NAME", 0, s, 0};
    // The file is written first so that the rewrite done by enter_result can be compared with
    // memory.
    write_file(table_bytes(0));
    new_entry = TopEntry{"NEW", 66000, c.score, 12};
    EXPECT_EQ(result_enters_table(), c.place >= 0);
    if (c.place < 0) continue;
    EXPECT_TRUE(enter_result());
    EXPECT_STREQ(TopTen[c.place].name, "NEW");
    EXPECT_EQ(TopTen[c.place].time, 66000u);
    EXPECT_EQ(TopTen[c.place].percent, 12);
    // Enforces the rule that the table stays in order of falling score after the insert.
    for (int k = 1; k < TOP_ENTRIES; ++k) EXPECT_GE(TopTen[k - 1].score, TopTen[k].score);
    EXPECT_EQ(file_bytes(), table_bytes(0));
  }
}

// The gentle rules keep a table of their own, so a gentle result never
// pushes an original one out; a garden finished under either rules counts.
TEST_F(TopTenTest, EachRuleSetHasItsOwnTable) {
  const auto bytes_of = [](const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  // The original table, OLD0 at 900 and OLD1 at 800 with flag 0, stays on disk as the reference
  // image.
  fill_scores({900, 800});
  write_file(table_bytes(0));
  const std::string original = file_bytes();

  // Loading under the gentle rules reads topten.gentle, which does not exist yet, so the default
  // table is shown while topten stays untouched.
  load_top_ten_of(RULES_GENTLE);
  EXPECT_EQ(top_ten_rules(), RULES_GENTLE);
  EXPECT_EQ(line_of(TopTen[0]), "TU BUZZD 11:34  45 1875");  // a new, default table
  new_entry = TopEntry{"SOFT", 10, 2000, 100};
  garden_done = 1;
  ASSERT_TRUE(result_enters_table());
  ASSERT_TRUE(enter_result());
  // The gentle result with garden_done 1 is written only to topten.gentle, with flag 1, and the
  // original file is byte for byte unchanged.
  EXPECT_EQ(file_bytes(), original);
  const std::string gentle = bytes_of("topten.gentle");
  ASSERT_EQ(gentle.size(), 202u);
  EXPECT_EQ(gentle, table_bytes(1));
  EXPECT_STREQ(TopTen[0].name, "SOFT");

  // Back to the original rules: their table, and the flag the gentle run earned.
  garden_done = 0;
  load_top_ten_of(RULES_ORIGINAL);
  EXPECT_EQ(top_ten_rules(), RULES_ORIGINAL);
  EXPECT_EQ(TopTen[0].score, 900);
  EXPECT_EQ(garden_done, 1);
  EXPECT_EQ(file_bytes(), original);
  EXPECT_EQ(bytes_of("topten.gentle"), gentle);

  // A damaged gentle table is copied aside under its own name.
  std::ofstream("topten.gentle", std::ios::binary) << gentle.substr(0, 50);
  load_top_ten_of(RULES_GENTLE);
  EXPECT_EQ(bytes_of("topten.gentle.damaged"), gentle.substr(0, 50));
  EXPECT_FALSE(fs::exists("topten.damaged"));
  EXPECT_STREQ(TopTen[0].name, "SOFT");
  // A garden this run finished stays finished whichever table is shown.
  std::ofstream("topten.gentle", std::ios::binary) << gentle.substr(0, 200) << std::string(2, '\0');
  garden_done = 1;
  load_top_ten_of(RULES_ORIGINAL);
  EXPECT_EQ(garden_done, 1);
  // load_top_ten with no argument goes back to the original rules.
  load_top_ten();
  EXPECT_EQ(top_ten_rules(), RULES_ORIGINAL);
}

TEST_F(TopTenTest, TableLines) {
  // A time of 66000 is shown as "1:06" and 18 * 61 as "1:01". Name, time, percent and score sit in
  // fixed columns.
  EXPECT_EQ(line_of(TopEntry{"A", 66000, 7, 5}), "A         1:06   5    7");
  TopEntry long_name{};
  // All 12 name bytes are used, so the formatter must stop at the field's end rather than at a
  // terminator.
  std::memcpy(long_name.name, "ABCDEFGHIJKL", 12);  // no terminator in the record
  long_name.time = 18 * 61;
  long_name.score = 10;
  long_name.percent = 100;
  EXPECT_EQ(line_of(long_name), "ABCDEFGHIJKL  1:01 100   10");
}

TEST_F(TopTenTest, RecordResultCopiesTheRun) {
  Clock = 4321;
  Bug.score = 250;
  Bug.percent = 33;
  std::memcpy(new_entry.name, "BEE", 4);
  // record_result fills new_entry from Clock and the bee's score and percent, and keeps the name
  // that is already there.
  record_result();
  EXPECT_EQ(new_entry.time, 4321u);
  EXPECT_EQ(new_entry.score, 250);
  EXPECT_EQ(new_entry.percent, 33);
  EXPECT_STREQ(new_entry.name, "BEE");
  // The world globals set above are restored so later tests start from the usual records.
  reset_world_records();
}

}  // namespace
