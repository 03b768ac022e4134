// The name entry after a homecoming and the table on the guide's back cover.
#include <SDL.h>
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
#include "tests/support/test_screen.h"
#include "content/top_ten.h"
#include "shell/shell.h"
#include "platform/platform.h"
#include "world/world.h"

namespace fs = std::filesystem;

namespace {

class NameEntryTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    platform_set_passthrough(true);
  }
  // No SDL_Quit: the dummy video driver leaks on shutting down, and the process ends anyway.

  void SetUp() override {
    home_ = fs::current_path();
    char tmpl[] = "/tmp/buzz_topten_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    fs::current_path(dir_);
    std::memset(TopTen, 0, sizeof TopTen);
    new_entry = TopEntry{" ", 0, 0, 0};
    name_cursor = up_held = down_held = l_held = r_held = 0;
    garden_done = 0;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
  }
  void TearDown() override {
    fs::current_path(home_);
    fs::remove_all(dir_);
  }
  static std::string file_bytes() {
    std::ifstream in("topten", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static std::string table_bytes(int16_t flag) {
    std::string s(reinterpret_cast<const char*>(TopTen), sizeof TopTen);
    return s + std::string(reinterpret_cast<const char*>(&flag), 2);
  }
  static NameEntryStep step_with(std::initializer_list<uint8_t> presses) {
    for (uint8_t b : presses) push_joy_button(b);
    return name_entry_step();
  }
  fs::path home_, dir_;
};
TEST_F(NameEntryTest, CursorMovesAndErases) {
  std::strcpy(new_entry.name, "ABC");
  name_cursor = 2;
  EXPECT_EQ(step_with({BTN_LEFT}), NAME_ENTRY_GOING_ON);
  EXPECT_STREQ(new_entry.name, "A C");
  EXPECT_EQ(name_cursor, 1);
  step_with({BTN_LEFT, BTN_LEFT, BTN_LEFT});
  EXPECT_EQ(name_cursor, 0);
  EXPECT_STREQ(new_entry.name, "  C");
  for (int i = 0; i < 10; ++i) step_with({BTN_RIGHT});
  EXPECT_EQ(name_cursor, 7);
  EXPECT_STREQ(new_entry.name, "        ");
  // diagonals and other buttons do nothing
  step_with({BTN_UP_LEFT, BTN_DOWN_RIGHT, BTN_B, BTN_START});
  EXPECT_EQ(name_cursor, 7);
  EXPECT_EQ(up_held | down_held, 0);
}

TEST_F(NameEntryTest, HeldStickStepsOneLetterPerPass) {
  struct Case {
    char start;
    uint8_t button;
    const char* want;
  };
  for (const Case c : {Case{'Z', BTN_UP, " AB"}, Case{'B', BTN_DOWN, "A Z"}, Case{'3', BTN_UP, "ABC"},
                       Case{'a', BTN_DOWN, "ZYX"}}) {
    new_entry.name[0] = c.start;
    name_cursor = 0;
    step_with({c.button});  // pressed: takes effect from the next pass
    EXPECT_EQ(new_entry.name[0], c.start);
    std::string seen;
    for (int pass = 0; pass < 3; ++pass) {
      step_with({});
      seen += new_entry.name[0];
    }
    EXPECT_EQ(seen, c.want);
    push_joy_button(c.button, false);
    step_with({});  // the step comes before the release is read
    const char released = new_entry.name[0];
    step_with({});
    EXPECT_EQ(new_entry.name[0], released);
    EXPECT_EQ(up_held | down_held, 0);
  }
}

TEST_F(NameEntryTest, AcceptAndAbandon) {
  load_top_ten();
  const std::string before = file_bytes();
  new_entry = TopEntry{"ZED", 10, 40, 1};
  // L and R together leave without saving
  EXPECT_EQ(step_with({BTN_L, BTN_R}), NAME_ENTRY_ABANDON);
  EXPECT_EQ(file_bytes(), before);
  push_joy_button(BTN_L, false);
  push_joy_button(BTN_R, false);
  EXPECT_EQ(step_with({BTN_R}), NAME_ENTRY_GOING_ON);
  EXPECT_EQ(step_with({BTN_L}), NAME_ENTRY_ABANDON);
  push_joy_button(BTN_L, false);
  push_joy_button(BTN_R, false);
  // the later of accept and abandon decides; twice A enters once
  EXPECT_EQ(step_with({BTN_A, BTN_A}), NAME_ENTRY_DONE);
  EXPECT_STREQ(TopTen[1].name, "ZED");
  EXPECT_EQ(TopTen[2].score, 0);
  EXPECT_EQ(file_bytes(), table_bytes(0));
  EXPECT_EQ(step_with({BTN_A, BTN_L, BTN_R}), NAME_ENTRY_ABANDON);
  EXPECT_EQ(step_with({}), NAME_ENTRY_GOING_ON);  // the queue was emptied
}

Uint32 pixel_at(SDL_Surface* s, int x, int y) {
  const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
  Uint32 v = 0;
  std::memcpy(&v, p, s->format->BytesPerPixel);
  return v;
}

TEST_F(NameEntryTest, NameEntryScreen) {
  SDL_Surface* screen = SDL_SetVideoMode(320, 240, 24, SDL_SWSURFACE);
  ASSERT_NE(screen, nullptr);
  const Uint32 black = SDL_MapRGB(screen->format, 0, 0, 0);
  const Uint32 green = SDL_MapRGB(screen->format, 0, 200, 0);
  // No entry: returns at once, nothing drawn.
  SDL_FillRect(screen, nullptr, black);
  new_entry.score = 0;
  EXPECT_EQ(run_name_entry(screen), NAME_NOT_ENTERED);
  EXPECT_EQ(pixel_at(screen, 100, 110), black);

  // The picture is missing: the box is drawn over whatever is there.
  new_entry = TopEntry{"A", 18, 5, 1};
  push_joy_button(BTN_A);
  EXPECT_EQ(run_name_entry(screen), NAME_ENTERED);
  EXPECT_EQ(pixel_at(screen, 60, 107), SDL_MapRGB(screen->format, 0xFF, 0xFF, 0xFF));
  EXPECT_EQ(pixel_at(screen, 61, 108), SDL_MapRGB(screen->format, 0x90, 0xBF, 0xEF));
  EXPECT_EQ(pixel_at(screen, 0, 0), black);
  EXPECT_STREQ(TopTen[0].name, "A");

  // With the picture, the whole of it goes up.
  SDL_Surface* picture = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 24, 0, 0, 0, 0);
  SDL_FillRect(picture, nullptr, SDL_MapRGB(picture->format, 0, 200, 0));
  fs::create_directory("bmp");
  ASSERT_EQ(SDL_SaveBMP(picture, "bmp/tentry.png"), 0);  // the loader goes by content
  SDL_FreeSurface(picture);
  new_entry.score = 6;
  push_joy_button(BTN_A);
  EXPECT_EQ(run_name_entry(screen), NAME_ENTERED);
  EXPECT_EQ(pixel_at(screen, 0, 0), green);
  EXPECT_EQ(pixel_at(screen, 61, 108), SDL_MapRGB(screen->format, 0x90, 0xBF, 0xEF));

  // The table with an unterminated name draws without reading past it.
  std::memset(TopTen[3].name, 'W', 12);
  TopTen[3].score = 1;
  draw_top_ten(screen);
}

}  // namespace
