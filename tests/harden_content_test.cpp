// Broken and hostile game files: every input kept in tests/fixtures/ replays
// through the fuzz targets' own code (the targets are compiled in here, so a
// kept crash stays tested without clang), files that leave the game without
// flowers, sprites or sounds each say so in one line, and nothing in the place
// of a file can hold the game in a read.
#include <SDL_mixer.h>
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/harness.cpp"  // NOLINT: one translation unit with the targets
#include "fuzz/targets.cpp"  // NOLINT
#include "content/content.h"
#include "draw/draw.h"
#include "sound/sound.h"
#include "world/world.h"

namespace {

namespace fs = std::filesystem;

struct Target {
  const char* name;
  void (*run)(const uint8_t*, size_t);
};

const Target TARGETS[] = {
    {"record", fuzz::run_record},           {"sprite_file", fuzz::run_sprite_file},
    {"garden_file", fuzz::run_garden_file}, {"sound_list", fuzz::run_sound_list},
    {"savegame", fuzz::run_savegame},       {"top_ten", fuzz::run_top_ten},
    {"replay", fuzz::run_replay},
};

std::vector<uint8_t> read_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<uint8_t> bytes_of(const std::string& text) { return {text.begin(), text.end()}; }

int count_of(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Entry names in the order the directory listing gives them.
std::vector<std::string> listing(const char* path) {
  std::vector<std::string> names;
  DIR* d = opendir(path);
  while (const dirent* e = readdir(d)) names.emplace_back(e->d_name);
  closedir(d);
  return names;
}

class Hostile : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("BUZZ_GAME_DIR", BUZZ_GAME_DIR, 0);
    fuzz::enter_scratch_game();
  }
  void TearDown() override {
    for (const char* path : {"bmp/hummy.elf", "bmp/garden.elf", "wav/racket.elf"}) fuzz::restore_file(path);
  }
};

TEST_F(Hostile, EveryKeptInputReplaysCleanly) {
  int replayed = 0;
  for (const Target& t : TARGETS) {
    const fs::path dir = fs::path(BUZZ_SOURCE_DIR) / "tests" / "fixtures" / t.name;
    if (!fs::is_directory(dir)) continue;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
      SCOPED_TRACE(entry.path().string());
      const std::vector<uint8_t> data = read_bytes(entry.path());
      testing::internal::CaptureStderr();
      t.run(data.data(), data.size());
      const std::string err = testing::internal::GetCapturedStderr();
      EXPECT_EQ(err.find("runtime error"), std::string::npos) << err;
      ++replayed;
    }
  }
  EXPECT_GE(replayed, 10);
}

// Content that leaves the game with nothing of a kind: it still starts and
// plays (the targets play 40 passes), and says once what is missing.
TEST_F(Hostile, EmptyContentSaysSoOnceAndPlays) {
  struct Case {
    void (*run)(const uint8_t*, size_t);
    std::string file;
    std::string line;
  };
  const Case cases[] = {
      {fuzz::run_garden_file, "", "bmp/garden.elf: no # header read; the garden has no flowers\n"},
      {fuzz::run_garden_file, "r: nothing but a remark\n", "bmp/garden.elf: no # header read; the garden has no flowers\n"},
      {fuzz::run_garden_file, "#:10240,240,0,0,0\n", "bmp/garden.elf: #:10240,240,0,0,0 has no flowers; the row stays empty\n"},
      {fuzz::run_sprite_file, "", "bmp/hummy.elf: no # header read; there are no sprites to draw\n"},
      {fuzz::run_sprite_file, "#:-4\n", "bmp/hummy.elf: no # header read; there are no sprites to draw\n"},
      {fuzz::run_sound_list, "", "wav/racket.elf: no records read; there are no sound effects\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::vector<uint8_t> data = bytes_of(c.file);
    testing::internal::CaptureStderr();
    c.run(data.data(), data.size());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(count_of(err, c.line), 1) << err;
  }
}

// Fewer than the 35 sprites and 7 effects the game names: the missing ones
// draw and sound as nothing, without a word per frame.
TEST_F(Hostile, ShortTablesPlayQuietly) {
  std::string sprites = "#:2\n";
  for (int i = 0; i <= 2; ++i) sprites += "s:0,0,0,0,0,0,0\nq:0,0,8,8\n";
  const std::vector<uint8_t> sprite_file = bytes_of(sprites);
  testing::internal::CaptureStderr();
  fuzz::run_sprite_file(sprite_file.data(), sprite_file.size());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

  const std::vector<uint8_t> list = bytes_of("#:3\nw:hit\nw:blip\nw:fire\n");
  testing::internal::CaptureStderr();
  fuzz::run_sound_list(list.data(), list.size());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// A named pipe where a sound or a text file belongs would block its open or
// its read for good; each is passed over with the file's usual line instead.
TEST_F(Hostile, PipesInThePlaceOfFilesDoNotHoldTheGame) {
  alarm(60);  // a hang ends the program rather than the suite's patience
  ASSERT_EQ(unlink("wav/blip.wav"), 0);
  ASSERT_EQ(mkfifo("wav/blip.wav", 0600), 0);
  fs::remove_all("wav/music");
  ASSERT_TRUE(fs::create_directory("wav/music"));
  ASSERT_EQ(mkfifo("wav/music/pipe.ogg", 0600), 0);
  std::ofstream("wav/music/noise.ogg") << "OggS and then nothing a decoder wants";
  std::ofstream("wav/music/empty.mod");
  ASSERT_TRUE(fs::create_directory("wav/music/folder"));

  // The picks run over entries 3 to 6 of the listing, whatever its order.
  int pipe_at = 0, entry = 0;
  for (const std::string& name : listing("wav/music")) {
    ++entry;
    if (name == "pipe.ogg") pipe_at = entry;
  }
  ASSERT_EQ(entry, 6);

  Options = {1, 1, 1, 2};
  testing::internal::CaptureStderr();
  open_audio();
  // None of them is music: each pick ends with its line, from its decoder or before.
  for (int i = 0; i < 12; ++i) {
    next_track();
    for (int waited = 0; music_loaded() && waited < 8000; waited += 5) SDL_Delay(5);
    EXPECT_FALSE(music_loaded());
  }
  close_audio();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(count_of(err, "error load wav/blip.wav: not a regular file\n"), 1) << err;
  EXPECT_EQ(count_of(err, "Mix_LoadMUS(\"wav/music/pipe.ogg\"): not a regular file\n"), pipe_at >= 3 ? 3 : 0) << err;
  EXPECT_EQ(count_of(err, "Mix_LoadMUS("), 12) << err;

  alarm(0);
  unlink("wav/blip.wav");
  fuzz::restore_file("wav/blip.wav");
  free_content();
}

// Something other than a file where a file belongs. A pipe would block its
// open or read, a device never ends, and a directory has a size that means
// nothing (a reader once asked for 2^63 bytes for one). Each gets its file's
// usual failure: the data files cannot be opened and end the game, the
// pictures fail to load, and the save and the table are left alone with one
// line each time the game tries them.
enum class Kind { pipe, device, directory };

class InThePlaceOfAFile : public Hostile, public ::testing::WithParamInterface<Kind> {
 protected:
  // Puts the kind of thing under test at path, where a file was.
  void put(const char* path) {
    std::error_code ignored;
    fs::remove(path, ignored);
    switch (GetParam()) {
      case Kind::pipe: ASSERT_EQ(mkfifo(path, 0600), 0); break;
      case Kind::device: ASSERT_EQ(symlink("/dev/zero", path), 0); break;
      case Kind::directory: ASSERT_TRUE(fs::create_directory(path)); break;
    }
  }
  // Still what put() left there: nothing was created or written over it.
  bool untouched(const char* path) {
    struct stat st;
    if (stat(path, &st) != 0) return false;
    switch (GetParam()) {
      case Kind::pipe: return S_ISFIFO(st.st_mode);
      case Kind::device: return S_ISCHR(st.st_mode);
      case Kind::directory: return S_ISDIR(st.st_mode);
    }
    return false;
  }
  void TearDown() override {
    std::error_code ignored;
    for (const char* path : {"savegame", "topten"}) fs::remove(path, ignored);
    for (const char* path : {"bmp/zok.png", "bmp/hummy.elf", "bmp/garden.elf", "wav/racket.elf"}) fs::remove(path, ignored);
    fuzz::restore_file("bmp/zok.png");
    Hostile::TearDown();
  }
};

TEST_P(InThePlaceOfAFile, DataFilesCannotBeOpened) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    const char* path;
    void (*load)();
    const char* line;
  };
  const Case cases[] = {
      {"bmp/garden.elf", load_garden_file, "fatal error reading bmp/garden.elf"},
      {"bmp/hummy.elf", load_sprite_file, "fatal error reading bmp/hummy.elf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    put(c.path);
    EXPECT_EXIT({ alarm(20); c.load(); }, testing::ExitedWithCode(255), c.line);
    fs::remove(c.path);
    fuzz::restore_file(c.path);
  }
  put("wav/racket.elf");
  Options = {1, 1, 1, 2};
  EXPECT_EXIT({ alarm(20); open_audio(); }, testing::ExitedWithCode(255), "error reading wav/racket.elf");
}

TEST_P(InThePlaceOfAFile, SaveAndTableAreLeftAlone) {
  alarm(60);  // a hang ends the program rather than the suite's patience
  load_garden_file();
  load_sprite_file();
  build_buds();
  Bug.score = 1234;  // a device would read back as zeros over it
  put("savegame");
  put("topten");
  testing::internal::CaptureStderr();
  save_garden();
  load_garden();
  load_top_ten();
  enter_result();
  const std::string err = testing::internal::GetCapturedStderr();
  alarm(0);
  // One line for each time the game reaches for the file, naming it and why.
  // The device is a link out of the folder, which a save never follows.
  EXPECT_EQ(count_of(err, GetParam() == Kind::device ? "savegame: not saved: a symbolic link out of the game's folder\n"
                                                     : "savegame: not saved: not a regular file\n"),
            1)
      << err;
  EXPECT_EQ(count_of(err, "savegame: not loaded: not a regular file\n"), 1) << err;
  EXPECT_EQ(count_of(err, "topten: not loaded: not a regular file\n"), 1) << err;
  EXPECT_EQ(count_of(err, "topten: not replaced, it cannot be read: not a regular file\n"), 1) << err;
  EXPECT_TRUE(untouched("savegame"));
  EXPECT_TRUE(untouched("topten"));
  EXPECT_EQ(Bug.score, 1234);
  Bug.score = 0;
  free_content();
}

TEST_P(InThePlaceOfAFile, PicturesFailToLoad) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  alarm(60);
  put("bmp/zok.png");
  EXPECT_EQ(load_picture("bmp/zok.png"), nullptr);
  EXPECT_STREQ(SDL_GetError(), "not a regular file");
  alarm(0);
  EXPECT_EXIT({ alarm(20); show_picture(nullptr, "bmp/zok.png"); }, testing::ExitedWithCode(0),
              "Error loading bmp/zok.png: not a regular file");
}

INSTANTIATE_TEST_SUITE_P(Kinds, InThePlaceOfAFile, ::testing::Values(Kind::pipe, Kind::device, Kind::directory),
                         [](const testing::TestParamInfo<Kind>& kind) {
                           return std::string(kind.param == Kind::pipe     ? "Pipe"
                                              : kind.param == Kind::device ? "Device"
                                                                           : "Directory");
                         });

}  // namespace
