#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "content/content.h"
#include "world/world.h"

namespace fs = std::filesystem;

namespace {

class SavegameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = fs::current_path();
    char tmpl[] = "/tmp/buzz_save_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    fs::current_path(dir_);
    reset_world_records();
  }
  void TearDown() override {
    reset_world_records();
    fs::current_path(home_);
    fs::remove_all(dir_);
  }
  static void make_buds(int n, int16_t seed) {
    std::free(Buds);
    Buds = static_cast<Bud*>(std::calloc(static_cast<size_t>(n) + 1, sizeof(Bud)));
    bud_count = static_cast<int16_t>(n);
    for (int i = 0; i < n; ++i) {
      Buds[i].x = static_cast<int16_t>(seed + i);
      Buds[i].spare3 = static_cast<int16_t>(-seed - i);
    }
  }
  static std::vector<char> file_bytes() {
    std::ifstream in("savegame", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Every saved record as bytes, in file order.
  static std::vector<char> world_bytes() {
    std::vector<char> out;
    auto add = [&](const void* p, size_t n) { out.insert(out.end(), (const char*)p, (const char*)p + n); };
    add(&Clock, sizeof Clock);
    add(&Bug, sizeof Bug);
    add(&Spider, sizeof Spider);
    add(Web, sizeof Web);
    add(&Options, sizeof Options);
    add(&Vport, sizeof Vport);
    add(&Garden, sizeof Garden);
    add(Buds, sizeof(Bud) * static_cast<size_t>(bud_count));
    return out;
  }
  fs::path home_, dir_;
};

// A save is exactly what was written: a shorter save over a longer one
// leaves nothing of the older one for a later load to mix in.
TEST_F(SavegameTest, SaveWritesRecordsThenBudsAndNothingElse) {
  Clock = 0x01020304;
  Bug.score = 1234;
  Garden.column_width = 20;
  make_buds(40, 100);
  ASSERT_TRUE(save_garden());
  const std::vector<char> forty = file_bytes();
  ASSERT_EQ(forty.size(), 1692u);
  EXPECT_EQ(forty, world_bytes());
  EXPECT_EQ(forty[0], 0x04);  // little-endian, Clock first

  make_buds(30, 500);
  Bug.score = -7;
  ASSERT_TRUE(save_garden());
  const std::vector<char> thirty = file_bytes();
  ASSERT_EQ(thirty.size(), 1332u);
  EXPECT_EQ(thirty, world_bytes());

  // Loaded with 40 buds in memory, the ten past the save keep their own values.
  make_buds(40, 900);
  EXPECT_EQ(load_garden(), SaveLoad::part);
  EXPECT_EQ(Bug.score, -7);
  EXPECT_EQ(Buds[29].x, 529);
  for (int i = 30; i < 40; ++i) EXPECT_EQ(Buds[i].x, 900 + i) << i;
}

TEST_F(SavegameTest, LoadRestoresEveryByte) {
  Clock = 777;
  Bug = BugRecord{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, -11, 12, 13, 14};
  Spider.spare = -3;
  Web[5].pad[1] = 0x5A;
  Web[2].x3 = -100000;
  Options = OptionsRecord{1, 0, 1, 4};
  Vport = ViewPort{-5, 6, 65535, 240};
  Garden = GardenRecord{1280, 240, 20, 3, 9, -1};
  make_buds(12, 40);
  save_garden();
  const std::vector<char> saved = world_bytes();

  reset_world_records();
  make_buds(12, 0);
  Garden = GardenRecord{};
  EXPECT_EQ(load_garden(), SaveLoad::whole);
  EXPECT_EQ(world_bytes(), saved);
  EXPECT_EQ(Options.noise_on, 0);
  EXPECT_EQ(Options.music_on, 1);
}

TEST_F(SavegameTest, ShortFileLoadsWhatItHolds) {
  Clock = 5;
  Bug.score = 99;
  Spider.home_x = 321;
  Web[0].x1 = 0x11111111;
  Web[1].x2 = 0x22222222;
  Options.track = 3;
  make_buds(4, 10);
  save_garden();
  fs::resize_file("savegame", 100);

  reset_world_records();
  make_buds(4, 70);
  Web[1].x2 = 0;
  EXPECT_EQ(load_garden(), SaveLoad::part);
  EXPECT_EQ(Clock, 5u);
  EXPECT_EQ(Bug.score, 99);
  EXPECT_EQ(Spider.home_x, 321);
  EXPECT_EQ(Web[0].x1, 0x11111111);  // the 44 bytes that reached Web
  EXPECT_EQ(Web[1].x2, 0x22222222);  // offset 36 of Web, inside those 44
  EXPECT_EQ(Web[1].hits, 5);         // offset 52: not reached
  EXPECT_EQ(Options.track, 0);
  EXPECT_EQ(Buds[0].x, 70);
}

TEST_F(SavegameTest, FewerBudsInFileLoadsWholeRecordsOnly) {
  make_buds(3, 10);
  save_garden();
  fs::resize_file("savegame", 252 + 36 + 20);
  make_buds(3, 70);
  EXPECT_EQ(load_garden(), SaveLoad::part);
  EXPECT_EQ(Buds[0].x, 10);
  EXPECT_EQ(Buds[1].x, 71);
  EXPECT_EQ(Buds[1].spare3, -71);
}

// Descriptors this process has open.
int open_descriptors() {
  int n = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) ++n;
  return n;
}

TEST_F(SavegameTest, MissingFileIsCreatedEmptyAndNothingChanges) {
  const mode_t old_mask = umask(0);
  Bug.score = 42;
  EXPECT_EQ(load_garden(), SaveLoad::nothing);
  umask(old_mask);
  EXPECT_EQ(Bug.score, 42);
  struct stat st {};
  ASSERT_EQ(stat("savegame", &st), 0);
  EXPECT_EQ(st.st_size, 0);
  EXPECT_EQ(st.st_mode & 0777, 0660u);
  // The empty file it leaves is nothing to load either.
  EXPECT_EQ(load_garden(), SaveLoad::nothing);
  EXPECT_EQ(Bug.score, 42);
}

// Making, writing and reading the save leave no descriptor open behind them.
TEST_F(SavegameTest, NoDescriptorIsLeftOpen) {
  make_buds(3, 10);
  const int before = open_descriptors();
  load_garden();  // missing: made empty
  save_garden();
  load_garden();
  EXPECT_EQ(open_descriptors(), before);
}

}  // namespace
