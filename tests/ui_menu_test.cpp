// The menu widget: its layout read back from the screen, and its controller
// handling driven by joystick events pushed onto the queue.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "platform/platform.h"
#include "draw/draw.h"
#include "shell/shell.h"
#include "tests/support/test_screen.h"
#include "sound/sound.h"
#include "world/world.h"

namespace {

int grey_at(int x, int y) {
  const Uint8* p = static_cast<const Uint8*>(screen->pixels) + y * screen->pitch + x * screen->format->BytesPerPixel;
  Uint32 v = 0;
  for (int i = 0; i < screen->format->BytesPerPixel; ++i) v |= Uint32(p[i]) << (8 * i);
  Uint8 r, g, b;
  SDL_GetRGB(v, screen->format, &r, &g, &b);
  return (r == g && g == b) ? r : -1;
}

// A font whose plain row is solid red and chosen row solid blue.
SDL_Surface* make_two_row_font() {
  SDL_Surface* f = SDL_CreateRGBSurface(SDL_SWSURFACE, 328, 20, 24, 0xff, 0xff00, 0xff0000, 0);
  SDL_Rect plain = {0, 0, 296, 8}, chosen = {0, 10, 296, 8};
  SDL_FillRect(f, nullptr, SDL_MapRGB(f->format, 255, 85, 213));
  SDL_FillRect(f, &plain, SDL_MapRGB(f->format, 200, 0, 0));
  SDL_FillRect(f, &chosen, SDL_MapRGB(f->format, 0, 0, 200));
  SDL_SetColorKey(f, SDL_SRCCOLORKEY, SDL_MapRGB(f->format, 255, 85, 213));
  return f;
}

Uint32 raw_at(int x, int y) {
  const Uint8* p = static_cast<const Uint8*>(screen->pixels) + y * screen->pitch + x * screen->format->BytesPerPixel;
  Uint32 v = 0;
  for (int i = 0; i < screen->format->BytesPerPixel; ++i) v |= Uint32(p[i]) << (8 * i);
  return v;
}


void drain() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
  }
}

const char* const MAIN_ITEMS[4] = {"START BUZZING", "SPRING MIX", "CHECK THE GUIDE", "OPTIONS"};
const char* const OPTION_ITEMS[3] = {"TURN MUSIC ON", "TURN NOISE ON", "TRACK 1"};

class Menu : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_NE(open_test_screen(), nullptr);
    platform_set_passthrough(true);
  }
  void SetUp() override {
    drain();
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 7, 7, 7));
    std::memset(&record, 0, sizeof record);
    record.type = SDL_NOEVENT;
    GameState = STATE_OPTIONS;
    volume_step = 0;
  }
  void TearDown() override { drain(); }

  // One pass of the menu's reading; true when it ended the menu.
  bool pass(int16_t count) { return menu_pass(record, cursor, count, result); }

  SDL_Event record;
  int16_t cursor = 0;
  int16_t result = -100;
};

// Frame, shadow and inside of each item and the legend bar, for the two menus
// the game shows most: x is the column, width the box width.
TEST_F(Menu, LayoutOfTheMainAndOptionsMenus) {
  struct Case {
    const char* const* items;
    int16_t count, cursor;
    int x, box_width;
    int ys[4];
  };
  const Case cases[] = {
      {MAIN_ITEMS, 4, 2, 80, 145, {56, 88, 120, 152}},
      {OPTION_ITEMS, 3, 0, 88, 129, {72, 104, 136}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.items[0]);
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 7, 7, 7));
    draw_menu(screen, c.items, c.cursor, c.count);
    const int left = c.x + 13, right = c.x + 13 + c.box_width - 8 - 1;
    for (int i = 0; i < c.count; ++i) {
      SCOPED_TRACE(i);
      const int y = c.ys[i];
      const bool chosen = i == c.cursor;
      EXPECT_EQ(grey_at(left, y - 5), chosen ? 255 : 192);
      EXPECT_EQ(grey_at(right, y + 15), chosen ? 255 : 192);
      EXPECT_EQ(grey_at(left - 1, y), 7);
      EXPECT_EQ(grey_at(right + 1, y), 7);
      EXPECT_EQ(grey_at(left + 1, y - 4), 0);            // inside
      EXPECT_EQ(grey_at(right - 1, y + 14), 0);
      EXPECT_EQ(grey_at(right, y + 16), chosen ? 128 : 64);  // shadow below the frame
      EXPECT_EQ(grey_at(right + 5, y + 20), chosen ? 128 : 64);
      EXPECT_EQ(grey_at(right + 6, y + 20), 7);
      EXPECT_EQ(grey_at(right + 5, y + 21), 7);
    }
  }
  EXPECT_EQ(grey_at(0, 216), 0);
  EXPECT_EQ(grey_at(319, 229), 0);
  EXPECT_EQ(grey_at(0, 215), 7);
  EXPECT_EQ(grey_at(319, 230), 7);
}

// Texts centred in their boxes, the chosen one from the chosen row; the
// legend along the bottom bar.
TEST_F(Menu, TextsInTheirBoxesAndTheLegend) {
  font_picture = make_two_row_font();
  draw_menu(screen, MAIN_ITEMS, 2, 4);
  const Uint32 red = SDL_MapRGB(screen->format, 200, 0, 0), blue = SDL_MapRGB(screen->format, 0, 0, 200);
  struct Case {
    int x, y;  // first cell's top-left as drawn, one row above the text's y
    Uint32 colour;
  };
  const Case cases[] = {
      {102, 121, blue},  // CHECK THE GUIDE, chosen
      {134, 153, red},   // OPTIONS
      {110, 57, red},    // START BUZZING
      {32, 218, red},    // legend
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    EXPECT_EQ(raw_at(c.x, c.y), c.colour);
    EXPECT_NE(raw_at(c.x - 1, c.y), c.colour);
    EXPECT_NE(raw_at(c.x, c.y - 1), c.colour);
  }
  free_font();
}

// A notice takes the legend's place, centred and in the chosen style, and
// the legend comes back once its time is up.
TEST_F(Menu, NoticeInPlaceOfTheLegend) {
  font_picture = make_two_row_font();
  const Uint32 red = SDL_MapRGB(screen->format, 200, 0, 0), blue = SDL_MapRGB(screen->format, 0, 0, 200);
  show_menu_notice("NOT SAVED", 60000);
  draw_menu(screen, MAIN_ITEMS, 2, 4);
  EXPECT_EQ(raw_at(124, 218), blue);  // 9 letters of 8 pixels, centred on 160
  EXPECT_NE(raw_at(123, 218), blue);
  EXPECT_NE(raw_at(32, 218), red);
  show_menu_notice("NOT SAVED", 0);
  draw_menu(screen, MAIN_ITEMS, 2, 4);
  EXPECT_EQ(raw_at(32, 218), red);
  EXPECT_NE(raw_at(124, 218), blue);
  free_font();
}

TEST_F(Menu, CursorWrapsBothWays) {
  struct Case {
    int16_t from;
    Uint8 button;
    int16_t to;
  };
  const Case cases[] = {
      {0, BTN_UP, 2}, {0, BTN_R, 2}, {0, BTN_Y, 2}, {2, BTN_UP, 1},
      {2, BTN_DOWN, 0}, {2, BTN_L, 0}, {2, BTN_A, 0}, {0, BTN_DOWN, 1},
      {1, BTN_LEFT, 1}, {1, BTN_UP_RIGHT, 1}, {1, BTN_DOWN_LEFT, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.button));
    cursor = c.from;
    push_joy_button(c.button, true);
    EXPECT_FALSE(pass(3));
    EXPECT_EQ(cursor, c.to);
    push_joy_button(c.button, false);
    EXPECT_FALSE(pass(3));
    EXPECT_EQ(cursor, c.to);
  }
}

TEST_F(Menu, HeldPressRepeatsEveryPassUntilReleased) {
  push_joy_button(BTN_DOWN, true);
  for (int16_t expect : std::initializer_list<int16_t>{1, 2, 3, 0, 1}) {
    EXPECT_FALSE(pass(4));
    EXPECT_EQ(cursor, expect);
  }
  push_joy_button(BTN_DOWN, false);
  EXPECT_FALSE(pass(4));
  EXPECT_FALSE(pass(4));
  EXPECT_EQ(cursor, 1);
}

TEST_F(Menu, OnlyTheLastEventOfAPassCounts) {
  // A tap inside one pass: the release is what the record keeps.
  push_joy_button(BTN_B, true);
  push_joy_button(BTN_B, false);
  EXPECT_FALSE(pass(3));
  EXPECT_EQ(cursor, 0);
  // A later press replaces an earlier one.
  push_joy_button(BTN_X, true);
  push_joy_button(BTN_DOWN, true);
  EXPECT_FALSE(pass(3));
  EXPECT_EQ(cursor, 1);
}

TEST_F(Menu, StartSelectAndClickSetTheStateAndTheMenuGoesOn) {
  struct Case {
    Uint8 button;
    int16_t state;
  };
  const Case cases[] = {{BTN_START, STATE_PLAY}, {BTN_SELECT, STATE_MAIN_MENU}, {BTN_CLICK, STATE_MAIN_MENU}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.button));
    GameState = STATE_OPTIONS;
    push_joy_button(c.button, true);
    EXPECT_FALSE(pass(3));
    EXPECT_EQ(GameState, c.state);
    push_joy_button(c.button, false);
    EXPECT_FALSE(pass(3));
  }
}

TEST_F(Menu, VolumeButtonsAndTheirRelease) {
  const int32_t before = volume;
  volume = 16;
  push_joy_button(BTN_VOL_UP, true);
  EXPECT_FALSE(pass(3));
  EXPECT_FALSE(pass(3));  // held: again
  EXPECT_EQ(volume, 24);
  push_joy_button(BTN_VOL_UP, false);
  push_joy_button(BTN_VOL_DOWN, true);
  EXPECT_FALSE(pass(3));
  EXPECT_EQ(volume, 20);
  EXPECT_EQ(cursor, 0);
  // A release taken here ends a volume change left pending from play, even
  // when it is not the last event of the pass.
  volume_step = -4;
  push_joy_button(BTN_VOL_DOWN, false);
  push_joy_button(BTN_LEFT, true);
  EXPECT_FALSE(pass(3));
  EXPECT_EQ(volume_step, 0);
  volume = before;
}

// The whole widget, with every event of its first pass queued in advance.
TEST_F(Menu, RunMenuResults) {
  struct Case {
    int16_t opening, count;
    Uint8 button;
    int16_t result;
  };
  const Case cases[] = {
      {1, 3, BTN_B, 1},  {2, 3, BTN_B, 2},  {3, 3, BTN_B, 0},   // out of range opens on item 0
      {3, 4, BTN_B, 3},  {0, 3, BTN_X, 4},  {0, 4, BTN_X, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.opening << "/" << c.count << " button " << int(c.button));
    push_joy_button(c.button, true);
    EXPECT_EQ(run_menu(screen, MAIN_ITEMS, c.opening, c.count), c.result);
    drain();
  }
}

}  // namespace
