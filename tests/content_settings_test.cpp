// The settings file: what it reads, what it refuses, and that the game always
// comes out of it with rules it can play.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/file_store.h"
#include "content/settings.h"
#include "world/numbers.h"

namespace fs = std::filesystem;

namespace {

// Each test runs inside a fresh directory made by mkdtemp and entered as the current directory, so
// every relative "settings" path lands there. TearDown goes back to the starting directory before
// removing the temporary one.
class SettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = fs::current_path();
    char tmpl[] = "/tmp/buzz_settings_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    fs::current_path(dir_);
  }
  void TearDown() override {
    // The hook is cleared here as well as inside the test, so a test that stops early does not
    // leave failing file steps behind for later tests.
    set_file_step_hook(nullptr);
    fs::current_path(home_);
    fs::remove_all(dir_);
  }
  // Writes the bytes unchanged in binary mode, so "\r\n" and embedded NUL or 0xff bytes reach the
  // file exactly as given.
  static void put(const std::string& bytes) { std::ofstream("settings", std::ios::binary) << bytes; }
  // Reads the whole file back byte for byte, so a comparison with the earlier contents catches any
  // rewrite.
  static std::string on_disk() {
    std::ifstream in("settings", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  fs::path home_, dir_;
};

// Turns text into the byte vector that parse_settings reads.
std::vector<uint8_t> bytes_of(const std::string& s) { return {s.begin(), s.end()}; }

// Every case starts from rules -7, a value no case expects, so a refused text is seen to leave the
// field as it was. The second loop checks that whatever settings_text writes for each rule set
// parses back to the same rules.
TEST(SettingsText, ReadsWhatItWritesAndRefusesWhatIsNotOurs) {
  struct Case {
    const char* what;
    std::string text;
    bool readable;
    int16_t rules;
  };
  // In "the last word counts" two rules lines appear and the second one, original, wins. In
  // "binary" the length 15 is passed explicitly so the NUL and the 0xff survive; built from a
  // plain C string the text would end at the NUL.
  const Case cases[] = {
      {"gentle", "rules gentle\n", true, RULES_GENTLE},
      {"original", "rules original\n", true, RULES_ORIGINAL},
      {"no newline at the end", "rules gentle", true, RULES_GENTLE},
      {"written on another system", "rules gentle\r\n", true, RULES_GENTLE},
      {"a later game's setting around it", "zoom 2\n\nrules gentle\nvoice on\n", true, RULES_GENTLE},
      {"the last word counts", "rules gentle\nrules original\n", true, RULES_ORIGINAL},
      {"empty", "", false, 0},
      {"no rules line", "zoom 2\n", false, 0},
      {"cut short", "rules gen", false, 0},
      {"unknown rules", "rules easy\n", false, 0},
      {"shouted", "RULES GENTLE\n", false, 0},
      {"a second space", "rules  gentle\n", false, 0},
      {"binary", std::string("rules gentle\n\0\xff", 15), false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Settings s{-7};
    EXPECT_EQ(parse_settings(bytes_of(c.text), s), c.readable);
    EXPECT_EQ(s.rules, c.readable ? c.rules : -7);  // a refused file changes nothing
  }
  // Round trip through settings_text alone, without the disk.
  for (int16_t rules : {RULES_ORIGINAL, RULES_GENTLE}) {
    Settings back{-7};
    ASSERT_TRUE(parse_settings(bytes_of(settings_text(Settings{rules})), back));
    EXPECT_EQ(back.rules, rules);
  }
}

// For each rule set, saving and loading gives back the same rules, reports read and writes nothing
// to stderr. The file mode check only requires the owner read and write bits; other bits are not
// looked at.
TEST_F(SettingsFile, RoundTripsThroughTheDisk) {
  for (int16_t rules : {RULES_GENTLE, RULES_ORIGINAL}) {
    ASSERT_TRUE(save_settings(Settings{rules}));
    Settings s{-7};
    testing::internal::CaptureStderr();
    EXPECT_EQ(load_settings(s), SettingsFound::read);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(s.rules, rules);
  }
  struct stat st {};
  ASSERT_EQ(stat("settings", &st), 0);
  EXPECT_EQ(st.st_mode & 0600, 0600u);
}

// Whatever is in the file's place, the game comes out with the original
// rules, one line on stderr at most, and the file as it was.
TEST_F(SettingsFile, AnythingButAGoodFileGivesTheDefaultAndOneLine) {
  // make builds whatever stands at "settings" before the load; found is the expected result and
  // said is the exact text expected on stderr.
  struct Case {
    const char* what;
    void (*make)();
    SettingsFound found;
    const char* said;
  };
  const Case cases[] = {
      {"missing: simply the first start", [] {}, SettingsFound::missing, ""},
      {"empty", [] { put(""); }, SettingsFound::damaged, "settings: damaged, the original rules are played\n"},
      {"garbage", [] { put("\x89PNG\r\n\x1a\n"); }, SettingsFound::damaged,
       "settings: damaged, the original rules are played\n"},
      {"cut short", [] { put("rules gen"); }, SettingsFound::damaged,
       "settings: damaged, the original rules are played\n"},
      {"far too long", [] { put("rules gentle\n" + std::string(5000, 'x')); }, SettingsFound::damaged,
       "settings: damaged, the original rules are played\n"},
      {"a directory in its place", [] { fs::create_directory("settings"); }, SettingsFound::unreadable,
       "settings: not read, the original rules are played: not a regular file\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // remove_all also clears the directory left by an earlier case.
    fs::remove_all("settings");
    c.make();
    // A snapshot is taken only when a regular file is there; for the missing and directory cases
    // there is nothing to compare.
    const std::string before = fs::is_regular_file("settings") ? on_disk() : "";
    // Starting from the gentle rules makes the fall back to RULES_ORIGINAL visible.
    Settings s{RULES_GENTLE};
    testing::internal::CaptureStderr();
    EXPECT_EQ(load_settings(s), c.found);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.said);
    EXPECT_EQ(s.rules, RULES_ORIGINAL);
    if (fs::is_regular_file("settings")) {
      EXPECT_EQ(on_disk(), before);
    }
  }
}

// A write that cannot be made leaves the old file whole and says so once.
TEST_F(SettingsFile, AnUnwritableFileKeepsTheOldOneAndSaysSo) {
  // The hook makes only the rename step fail, with EROFS, and lets every other step pass by
  // returning 0. The save must report failure, print the strerror text once, and leave the earlier
  // "rules original\n" in place.
  ASSERT_TRUE(save_settings(Settings{RULES_ORIGINAL}));
  set_file_step_hook([](FileStep step) { return step == FileStep::rename ? EROFS : 0; });
  testing::internal::CaptureStderr();
  EXPECT_FALSE(save_settings(Settings{RULES_GENTLE}));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), std::string("settings: not saved: ") + std::strerror(EROFS) + "\n");
  // The hook is cleared before the file is read back so that reading is not affected.
  set_file_step_hook(nullptr);
  EXPECT_EQ(on_disk(), "rules original\n");
  // A directory where the file should be is not written over either.
  fs::remove("settings");
  // With a directory at the path, the save refuses with its own message and the directory is still
  // there afterwards.
  fs::create_directory("settings");
  testing::internal::CaptureStderr();
  EXPECT_FALSE(save_settings(Settings{RULES_GENTLE}));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "settings: not saved: not a regular file\n");
  EXPECT_TRUE(fs::is_directory("settings"));
}

}  // namespace
