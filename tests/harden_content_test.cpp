// Broken and hostile game files: every input kept in tests/fixtures/ replays
// through the fuzz targets' own code (the targets are compiled in here, so a
// kept crash stays tested without clang), files that leave the game without
// flowers, sprites or sounds each say so in one line, and nothing in wav/ can
// hold the game in a read.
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
  for (int i = 0; i < 12; ++i) next_track();
  EXPECT_EQ(music, nullptr);
  close_audio();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(count_of(err, "error load wav/blip.wav: not a regular file\n"), 1) << err;
  EXPECT_EQ(count_of(err, "Mix_LoadMUS(\"wav/music/pipe.ogg\"): not a regular file\n"), pipe_at >= 3 ? 3 : 0) << err;
  EXPECT_EQ(count_of(err, "Mix_LoadMUS("), 12) << err;

  ASSERT_EQ(unlink("bmp/garden.elf"), 0);
  ASSERT_EQ(mkfifo("bmp/garden.elf", 0600), 0);
  testing::internal::CaptureStderr();
  load_garden_file();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "bmp/garden.elf: no # header read; the garden has no flowers\n");
  alarm(0);
  unlink("bmp/garden.elf");
  unlink("wav/blip.wav");
  fuzz::restore_file("wav/blip.wav");
  free_content();
}

}  // namespace
