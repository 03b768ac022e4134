// Desktop keys and pad controls come out as the handheld's joystick buttons.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/platform.h"
#include "tests/support/test_screen.h"

namespace {

struct Out {
  bool down;
  int button;
  bool operator==(const Out&) const = default;
};

void PrintTo(const Out& o, std::ostream* os) { *os << (o.down ? "+" : "-") << o.button; }

std::vector<Out> drain() {
  std::vector<Out> out;
  SDL_Event e;
  while (poll_event(&e)) {
    EXPECT_TRUE(e.type == SDL_JOYBUTTONDOWN || e.type == SDL_JOYBUTTONUP) << int(e.type);
    EXPECT_EQ(e.jbutton.which, 0);
    out.push_back({e.type == SDL_JOYBUTTONDOWN, e.jbutton.button});
  }
  return out;
}

void push_key(SDLKey key, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.type = e.type;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = key;
  ASSERT_EQ(SDL_PushEvent(&e), 0);
}


void push_axis(uint8_t axis, int16_t value) {
  SDL_Event e{};
  e.type = SDL_JOYAXISMOTION;
  e.jaxis.type = e.type;
  e.jaxis.axis = axis;
  e.jaxis.value = value;
  ASSERT_EQ(SDL_PushEvent(&e), 0);
}

class PlatformInput : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_NE(open_test_screen(), nullptr);
    platform_set_passthrough(false);
  }
  void SetUp() override {
#ifdef BUZZ_HANDHELD
    GTEST_SKIP() << "the handheld's own buttons are not translated";
#endif
  }
  // Lets every held-back release come out, so no test sees another's.
  void TearDown() override {
    SDL_Delay(110);
    drain();
  }
};

struct KeyCase {
  SDLKey key;
  int button;
};

const KeyCase KEYS[] = {
    {SDLK_UP, 0},       {SDLK_LEFT, 2},      {SDLK_DOWN, 4},       {SDLK_RIGHT, 6},    {SDLK_KP8, 0},
    {SDLK_KP4, 2},      {SDLK_KP2, 4},       {SDLK_KP6, 6},        {SDLK_KP7, 1},      {SDLK_KP9, 7},
    {SDLK_KP1, 3},      {SDLK_KP3, 5},       {SDLK_a, 12},         {SDLK_b, 13},       {SDLK_x, 15},
    {SDLK_y, 14},       {SDLK_SPACE, 13},    {SDLK_RETURN, 8},     {SDLK_ESCAPE, 9},   {SDLK_BACKSPACE, 9},
    {SDLK_l, 10},       {SDLK_r, 11},        {SDLK_EQUALS, 16},    {SDLK_KP_PLUS, 16}, {SDLK_MINUS, 17},
    {SDLK_KP_MINUS, 17}, {SDLK_c, 18},       {SDLK_KP5, 18},
};

// Each key is tapped; its release is held back and comes out just before the
// next key's press, so the order of events never changes.
TEST_F(PlatformInput, KeysBecomeHandheldButtons) {
  int previous = -1;
  for (const KeyCase& k : KEYS) {
    SCOPED_TRACE(k.key);
    push_key(k.key, true);
    std::vector<Out> want;
    if (previous >= 0) want.push_back({false, previous});
    want.push_back({true, k.button});
    EXPECT_EQ(drain(), want);
    push_key(k.key, false);
    EXPECT_EQ(drain(), std::vector<Out>{});
    previous = k.button;
  }
  SDL_Delay(110);
  EXPECT_EQ(drain(), (std::vector<Out>{{false, previous}}));
}

// F12 is no handheld button: it asks for the world dump, once per press.
TEST_F(PlatformInput, F12AsksForTheWorldDump) {
  push_key(SDLK_F12, true);
  push_key(SDLK_F12, false);
  SDL_Event e;
  ASSERT_EQ(poll_event(&e), 1);
  EXPECT_EQ(e.type, SDL_USEREVENT);
  EXPECT_EQ(e.user.code, WORLD_DUMP_EVENT);
  EXPECT_EQ(poll_event(&e), 0);
}

TEST_F(PlatformInput, ShortTapIsReleasedAHundredMillisecondsAfterItsPress) {
  push_key(SDLK_b, true);
  ASSERT_EQ(drain(), (std::vector<Out>{{true, 13}}));
  const uint32_t pressed = SDL_GetTicks();
  push_key(SDLK_b, false);
  std::vector<Out> got;
  while (got.empty() && SDL_GetTicks() - pressed < 500) {
    got = drain();
    SDL_Delay(1);
  }
  const uint32_t released = SDL_GetTicks();
  EXPECT_EQ(got, (std::vector<Out>{{false, 13}}));
  EXPECT_GE(released - pressed, 99u);
  EXPECT_LT(released - pressed, 150u);
}

TEST_F(PlatformInput, LongPressIsReleasedAtOnce) {
  push_key(SDLK_a, true);
  ASSERT_EQ(drain(), (std::vector<Out>{{true, 12}}));
  SDL_Delay(120);
  push_key(SDLK_a, false);
  EXPECT_EQ(drain(), (std::vector<Out>{{false, 12}}));
}

// Repeats and a second key on a held button add nothing; the button is let go
// when its last key is; keys without a button say nothing.
TEST_F(PlatformInput, HeldButtonsAreCountedNotRepeated) {
  push_key(SDLK_b, true);
  push_key(SDLK_b, true);
  push_key(SDLK_SPACE, true);
  push_key(SDLK_q, true);
  push_key(SDLK_q, false);
  EXPECT_EQ(drain(), (std::vector<Out>{{true, 13}}));
  SDL_Delay(110);
  push_key(SDLK_b, false);
  EXPECT_EQ(drain(), std::vector<Out>{});
  push_key(SDLK_SPACE, false);
  EXPECT_EQ(drain(), (std::vector<Out>{{false, 13}}));
}

struct PadCase {
  uint8_t pad;
  int button;
};

TEST_F(PlatformInput, PadButtonsByPosition) {
  const PadCase cases[] = {{2, 12}, {1, 13}, {0, 15}, {3, 14}, {6, 8}, {4, 9}, {9, 10}, {10, 11}, {7, 18}};
  for (const PadCase& c : cases) {
    SCOPED_TRACE(int(c.pad));
    push_joy_button(c.pad, true);
    EXPECT_EQ(drain(), (std::vector<Out>{{true, c.button}}));
    SDL_Delay(101);
    push_joy_button(c.pad, false);
    EXPECT_EQ(drain(), (std::vector<Out>{{false, c.button}}));
  }
}

// The stick and the d-pad give the eight stick buttons; a change of direction
// lets go of the old one before pressing the new one.
TEST_F(PlatformInput, StickAndDpadGiveEightDirections) {
  push_axis(0, 30000);
  EXPECT_EQ(drain(), (std::vector<Out>{{true, 6}}));
  push_axis(1, -30000);
  EXPECT_EQ(drain(), (std::vector<Out>{{false, 6}, {true, 7}}));
  push_axis(0, -5000);  // inside the dead zone
  EXPECT_EQ(drain(), (std::vector<Out>{{false, 7}, {true, 0}}));
  push_joy_button(12, true);  // d-pad down wins over the stick
  push_joy_button(13, true);  // and left
  EXPECT_EQ(drain(), (std::vector<Out>{{false, 0}, {true, 4}, {false, 4}, {true, 3}}));
  push_joy_button(12, false);
  push_joy_button(13, false);
  push_axis(1, 0);
  SDL_Delay(110);
  EXPECT_EQ(drain(), (std::vector<Out>{{false, 3}, {true, 2}, {false, 2}, {true, 0}}));
  SDL_Delay(110);  // up was pressed just now, so its release waits
  EXPECT_EQ(drain(), (std::vector<Out>{{false, 0}}));
}

// With translation off (the handheld, and tests that push the handheld's
// buttons themselves) every event comes out exactly as it went in.
TEST(PlatformPassthrough, EventsComeOutUntouched) {
  ASSERT_NE(open_test_screen(), nullptr);
  platform_set_passthrough(true);
  SDL_Event e;
  while (poll_event(&e)) {
  }
  push_joy_button(13, true);
  push_key(SDLK_b, true);
  push_joy_button(13, false);
  ASSERT_EQ(poll_event(&e), 1);
  EXPECT_EQ(e.type, SDL_JOYBUTTONDOWN);
  EXPECT_EQ(e.jbutton.button, 13);
  ASSERT_EQ(poll_event(&e), 1);
  EXPECT_EQ(e.type, SDL_KEYDOWN);
  EXPECT_EQ(e.key.keysym.sym, SDLK_b);
  ASSERT_EQ(poll_event(&e), 1);
  EXPECT_EQ(e.type, SDL_JOYBUTTONUP);
  EXPECT_EQ(poll_event(&e), 0);
#ifndef BUZZ_HANDHELD
  platform_set_passthrough(false);
#endif
}

}  // namespace
