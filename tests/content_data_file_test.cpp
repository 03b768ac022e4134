#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "content/content.h"
#include "content/data_file.h"

namespace fs = std::filesystem;

namespace {

// Runs each test inside a fresh temporary directory.
class DataFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = fs::current_path();
    char tmpl[] = "/tmp/buzz_content_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    fs::current_path(dir_);
  }
  void TearDown() override {
    fs::current_path(home_);
    fs::remove_all(dir_);
  }
  static void write(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path().empty() ? "." : fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  // Every record of text as "key|values".
  static std::vector<std::string> records(const std::string& text, const char* keys = "sqg#") {
    write("data.elf", text);
    std::vector<std::string> got;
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
  for (const auto& [text, want] : cases) EXPECT_EQ(records(text), want) << text;
  EXPECT_EQ(records("#:2\nw:buzz\ng:1\n", "#w"), (Strings{"#|2", "w|buzz"}));
}

TEST_F(DataFileTest, LongRecordIsCutToTheBuffer) {
  const std::string values(400, '7');
  const Strings got = records("g:" + values + "\ns:1\n");
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].size(), 2u + RECORD_SIZE - 1 - 2);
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
    std::vector<int32_t> out(6, 99);
    EXPECT_EQ(parse_values(c.text, out.data(), 6), c.count) << c.text;
    EXPECT_EQ(out, c.want) << c.text;
  }
}

}  // namespace
