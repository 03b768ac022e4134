// Desktop keys and pad controls come out as the handheld's joystick buttons,
// the steering keys as one stick, and the window's pause.
#include <SDL.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/platform.h"
#include "platform/pacing.h"
#include "platform/replay.h"
#include "shell/shell.h"
#include "world/world.h"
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

SDL_Event key_event(SDLKey key, bool down);

void push_key(SDLKey key, bool down) {
  SDL_Event e = key_event(key, down);
  ASSERT_EQ(SDL_PushEvent(&e), 0);
}


SDL_Event key_event(SDLKey key, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.type = e.type;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = key;
  return e;
}

SDL_Event active_event(bool gain, uint8_t state) {
  SDL_Event e{};
  e.type = SDL_ACTIVEEVENT;
  e.active.type = e.type;
  e.active.gain = gain;
  e.active.state = state;
  return e;
}

// Takes one pass's events, and gives the same events to play's reader.
std::vector<Out> drain_and_play() {
  std::vector<Out> out = drain();
  for (const Out& o : out) push_joy_button(static_cast<uint8_t>(o.button), o.down);
  platform_set_passthrough(true);
  read_play_input();
  platform_set_passthrough(false);
  return out;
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
    platform_set_reader(Reader::play);
  }
  // Lets every held-back release come out, so no test sees another's.
  void TearDown() override {
    drain();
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

// Each key is tapped within one pass of play: the press comes out in that
// pass, its release in the next, so the pass sees the press.
TEST_F(PlatformInput, KeysBecomeHandheldButtons) {
  for (const KeyCase& k : KEYS) {
    SCOPED_TRACE(k.key);
    push_key(k.key, true);
    push_key(k.key, false);
    EXPECT_EQ(drain(), (std::vector<Out>{{true, k.button}}));
    EXPECT_EQ(drain(), (std::vector<Out>{{false, k.button}}));
  }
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
  push_key(SDLK_b, false);
  EXPECT_EQ(drain(), std::vector<Out>{});
  push_key(SDLK_SPACE, false);
  EXPECT_EQ(drain(), (std::vector<Out>{{false, 13}}));
}

struct PadCase {
  uint8_t pad;
  int button;
};

constexpr int NO_BUTTON = -1;

// Face buttons by the letters most pads print: south A, east B, west X, north Y.
// The d-pad is a stick, each of its four ways; the right-stick click and a number past the pad's 21
// buttons give nothing (and read nothing past its tables).
TEST_F(PlatformInput, PadButtonsByPrintedLetter) {
  const PadCase cases[] = {{0, 12}, {1, 13}, {2, 15},  {3, 14}, {6, 8},           {4, 9},
                           {9, 10}, {10, 11}, {7, 18}, {11, BTN_UP}, {12, BTN_DOWN}, {13, BTN_LEFT},
                           {14, BTN_RIGHT}, {8, NO_BUTTON}, {21, NO_BUTTON}};
  for (const PadCase& c : cases) {
    SCOPED_TRACE(int(c.pad));
    push_joy_button(c.pad, true);
    EXPECT_EQ(drain(), c.button == NO_BUTTON ? std::vector<Out>{} : (std::vector<Out>{{true, c.button}}));
    push_joy_button(c.pad, false);
    EXPECT_EQ(drain(), c.button == NO_BUTTON ? std::vector<Out>{} : (std::vector<Out>{{false, c.button}}));
  }
}

// The stick and the d-pad give the eight stick buttons; a change of direction
// lets go of the old one before pressing the new one.
TEST_F(PlatformInput, StickAndDpadGiveEightDirections) {
  push_axis(0, 30000);
  EXPECT_EQ(drain(), (std::vector<Out>{{true, 6}}));
  push_axis(0, 20000);  // still right: nothing to say
  EXPECT_EQ(drain(), std::vector<Out>{});
  push_axis(1, -30000);
  EXPECT_EQ(drain(), (std::vector<Out>{{false, 6}, {true, 7}}));
  push_axis(0, -5000);  // inside the dead zone
  EXPECT_EQ(drain(), (std::vector<Out>{{false, 7}, {true, 0}}));
  push_joy_button(12, true);  // d-pad down wins over the stick
  EXPECT_EQ(drain(), (std::vector<Out>{{false, 0}, {true, 4}}));
  push_joy_button(13, true);  // and left
  EXPECT_EQ(drain(), (std::vector<Out>{{false, 4}, {true, 3}}));
  push_joy_button(12, false);
  push_joy_button(13, false);
  // left is pressed on the way back to the stick, so it is let go a pass later
  EXPECT_EQ(drain(), (std::vector<Out>{{false, 3}, {true, 2}}));
  EXPECT_EQ(drain(), (std::vector<Out>{{false, 2}, {true, 0}}));
  push_axis(1, 0);
  EXPECT_EQ(drain(), (std::vector<Out>{{false, 0}}));

  // The dead zone's edge, 12000 either way, is still inside it.
  struct Edge {
    int16_t x;
    int button;
  };
  for (const Edge& c : {Edge{12000, NO_BUTTON}, Edge{12001, BTN_RIGHT}, Edge{-12000, NO_BUTTON},
                        Edge{-12001, BTN_LEFT}}) {
    SCOPED_TRACE(c.x);
    push_axis(0, c.x);
    EXPECT_EQ(drain(), c.button == NO_BUTTON ? std::vector<Out>{} : (std::vector<Out>{{true, c.button}}));
    push_axis(0, 0);
    EXPECT_EQ(drain(), c.button == NO_BUTTON ? std::vector<Out>{} : (std::vector<Out>{{false, c.button}}));
  }
}

// The steering keys held together are one stick position. Each row is one
// pass of play: keys pushed, then what the pass is given, and whether the
// bee is still steered after it (read_play_input's own rules).
struct RollStep {
  std::vector<std::pair<SDLKey, bool>> keys;
  std::vector<Out> out;
  bool steering;
};

struct RollCase {
  const char* name;
  std::vector<RollStep> steps;
};

TEST_F(PlatformInput, SteeringKeysRollOverLikeAStick) {
  const RollCase cases[] = {
      {"right + up, up let go first",
       {{{{SDLK_RIGHT, true}}, {{true, 6}}, true},
        {{{SDLK_UP, true}}, {{false, 6}, {true, 7}}, true},
        {{{SDLK_UP, false}}, {{false, 7}, {true, 6}}, true},
        {{{SDLK_RIGHT, false}}, {{false, 6}}, false}}},
      {"right + up, right let go first",
       {{{{SDLK_RIGHT, true}}, {{true, 6}}, true},
        {{{SDLK_UP, true}}, {{false, 6}, {true, 7}}, true},
        {{{SDLK_RIGHT, false}}, {{false, 7}, {true, 0}}, true},
        {{{SDLK_UP, false}}, {{false, 0}}, false}}},
      {"both in one pass, then both let go in one pass",
       {{{{SDLK_UP, true}, {SDLK_RIGHT, true}}, {{true, 0}}, true},
        {{}, {{false, 0}, {true, 7}}, true},
        // letting go of both in one pass passes through right, as a stick does
        {{{SDLK_UP, false}, {SDLK_RIGHT, false}}, {{false, 7}, {true, 6}}, true},
        {{}, {{false, 6}}, false}}},
      {"opposite keys: the later one wins while held",
       {{{{SDLK_RIGHT, true}}, {{true, 6}}, true},
        {{{SDLK_LEFT, true}}, {{false, 6}, {true, 2}}, true},
        {{{SDLK_LEFT, false}}, {{false, 2}, {true, 6}}, true},
        {{{SDLK_RIGHT, false}}, {{false, 6}}, false}}},
      {"opposite keys let go in the order pressed",
       {{{{SDLK_DOWN, true}}, {{true, 4}}, true},
        {{{SDLK_UP, true}}, {{false, 4}, {true, 0}}, true},
        {{{SDLK_DOWN, false}}, {}, true},
        {{{SDLK_UP, false}}, {{false, 0}}, false}}},
      {"an arrow and the keypad on the same direction",
       {{{{SDLK_LEFT, true}}, {{true, 2}}, true},
        {{{SDLK_KP4, true}}, {}, true},
        {{{SDLK_LEFT, false}}, {}, true},
        {{{SDLK_KP4, false}}, {{false, 2}}, false}}},
      {"a keypad diagonal and an arrow",
       {{{{SDLK_KP9, true}}, {{true, 7}}, true},
        {{{SDLK_DOWN, true}}, {{false, 7}, {true, 5}}, true},
        {{{SDLK_KP9, false}}, {{false, 5}, {true, 4}}, true},
        {{{SDLK_DOWN, false}}, {{false, 4}}, false}}},
  };
  for (const RollCase& c : cases) {
    SCOPED_TRACE(c.name);
    Bug.dir = 0;
    Bug.state = 0;
    steering = 0;
    GameState = STATE_PLAY;
    int pass = 0;
    for (const RollStep& step : c.steps) {
      SCOPED_TRACE(pass++);
      for (const auto& [key, down] : step.keys) push_key(key, down);
      // The events a pass is given, then the same pass through play's reader.
      std::vector<Out> got = drain_and_play();
      EXPECT_EQ(got, step.out);
      EXPECT_EQ(steering, step.steering ? 1 : 0);
    }
  }
}

// Pause: on P (or Pause), or when the window loses the input focus, the
// reader is held inside poll_event until the same key or the focus comes
// back; the frame shown while paused is put back, and the frame schedule
// starts afresh. The mouse leaving the window is no pause.
TEST_F(PlatformInput, PauseHoldsTheGameAndPutsTheFrameBack) {
  SDL_Surface* s = SDL_GetVideoSurface();
  ASSERT_NE(s, nullptr);
  SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 10, 120, 30));
  const std::vector<uint8_t> before(static_cast<uint8_t*>(s->pixels),
                                    static_cast<uint8_t*>(s->pixels) + s->pitch * s->h);
  struct PauseCase {
    const char* name;
    std::vector<SDL_Event> events;
    bool pauses;
  };
  const PauseCase cases[] = {
      {"P, then P", {key_event(SDLK_p, true), key_event(SDLK_p, false), key_event(SDLK_p, true)}, true},
      {"Pause, then Pause", {key_event(SDLK_PAUSE, true), key_event(SDLK_PAUSE, true)}, true},
      {"focus lost and back", {active_event(false, SDL_APPINPUTFOCUS), active_event(true, SDL_APPINPUTFOCUS)}, true},
      {"minimised and back", {active_event(false, SDL_APPACTIVE), key_event(SDLK_p, true)}, true},
      // A second loss is no return: A pressed while still away does nothing.
      {"focus lost twice, then back",
       {active_event(false, SDL_APPINPUTFOCUS), active_event(false, SDL_APPINPUTFOCUS | SDL_APPACTIVE),
        key_event(SDLK_a, true), active_event(true, SDL_APPINPUTFOCUS)},
       true},
      {"the mouse leaves", {active_event(false, SDL_APPMOUSEFOCUS)}, false},
  };
  // The sound is held for the pause and let go after it.
  static std::string sound;
  platform_set_pause_sound([] { sound += "off "; }, [] { sound += "on "; });
  for (const PauseCase& c : cases) {
    SCOPED_TRACE(c.name);
    sound.clear();
    push_key(SDLK_RIGHT, true);
    EXPECT_EQ(drain(), (std::vector<Out>{{true, 6}}));
    frame_schedule.running = true;
    for (SDL_Event e : c.events) ASSERT_EQ(SDL_PushEvent(&e), 0);
    push_key(SDLK_b, true);
    const std::vector<Out> got = drain();
    EXPECT_EQ(frame_schedule.running, !c.pauses);
    // A pause lets go of everything held: keys still down must be pressed anew.
    if (c.pauses) EXPECT_EQ(got, (std::vector<Out>{{false, 6}, {true, 13}}));
    else EXPECT_EQ(got, (std::vector<Out>{{true, 13}}));
    EXPECT_EQ(sound, c.pauses ? "off on " : "");
    push_key(SDLK_b, false);
    push_key(SDLK_a, false);
    push_key(SDLK_RIGHT, false);
    drain();
    drain();
    EXPECT_EQ(std::memcmp(before.data(), s->pixels, before.size()), 0) << "the paused mark was left on screen";
  }
  platform_set_pause_sound(nullptr, nullptr);
}

// Throwing the input away (before a wait) drops what is queued, a tap and a
// press alike, and spends what is still held: it is let go, and neither acts
// nor repeats until pressed anew.
TEST_F(PlatformInput, DiscardDropsQueuedAndSpendsHeld) {
  platform_set_reader(Reader::step);
  push_key(SDLK_DOWN, true);
  push_key(SDLK_DOWN, false);
  push_key(SDLK_b, true);
  discard_input();
  std::vector<Out> got = drain();
  SDL_Delay(350);  // past the repeat delay
  for (int pass = 0; pass < 3; ++pass) {
    const std::vector<Out> more = drain();
    got.insert(got.end(), more.begin(), more.end());
  }
  EXPECT_EQ(got, (std::vector<Out>{{false, BTN_B}}));
  push_key(SDLK_b, false);
  EXPECT_EQ(drain(), std::vector<Out>{});
}

// One poll as a number: 0 for nothing, the button + 1 for a press, minus that
// for a release.
int poll_once() {
  SDL_Event e;
  if (!poll_event(&e)) return 0;
  if (e.type == SDL_JOYBUTTONDOWN) return e.jbutton.button + 1;
  if (e.type == SDL_JOYBUTTONUP) return -(e.jbutton.button + 1);
  return 100;
}

std::string polls_text(const std::vector<int>& polls) {
  std::string out;
  for (int p : polls) out += std::to_string(p) + " ";
  return out;
}

// Real keys go through the desktop's translation into a recording, with empty
// polls between them; played back, every poll gives what it gave then. Runs
// in a child, as a replay, once started, has the input for good.
void record_then_play_back() {
  const std::string path = testing::TempDir() + "buzz_polls_" + std::to_string(getpid()) + ".buzzreplay";
  int err = 0;
  if (!start_recording(path.c_str(), ReplayHeader{}, err)) std::_Exit(2);
  struct Step {
    std::vector<std::pair<SDLKey, bool>> keys;
    int polls;
  };
  const Step steps[] = {{{}, 3},
                        {{{SDLK_b, true}}, 4},
                        {{{SDLK_b, false}, {SDLK_LEFT, true}}, 2},
                        {{}, 5},
                        {{{SDLK_LEFT, false}}, 3},
                        {{{SDLK_a, true}, {SDLK_a, false}}, 6}};
  std::vector<int> live;
  for (const Step& step : steps) {
    for (const auto& [key, down] : step.keys) push_key(key, down);
    for (int i = 0; i < step.polls; ++i) live.push_back(poll_once());
  }
  finish_recording(0);
  Replay replay;
  std::string why;
  if (!read_replay(path.c_str(), replay, why)) {
    std::fprintf(stderr, "%s\n", why.c_str());
    std::_Exit(3);
  }
  std::remove(path.c_str());
  start_playback(replay);
  std::vector<int> back;
  for (size_t i = 0; i < live.size(); ++i) back.push_back(poll_once());
  if (back != live || std::count(live.begin(), live.end(), 0) == static_cast<long>(live.size())) {
    std::fprintf(stderr, "live:   %s\nplayed: %s\n", polls_text(live).c_str(), polls_text(back).c_str());
    std::_Exit(1);
  }
  std::_Exit(0);
}

TEST(PlatformReplayDeathTest, EmptyPollsCountTheSameRecordedAndPlayedBack) {
#ifdef BUZZ_HANDHELD
  GTEST_SKIP() << "the handheld's own buttons are not translated";
#endif
  ASSERT_NE(open_test_screen(), nullptr);
  platform_set_passthrough(false);
  platform_set_reader(Reader::play);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(record_then_play_back(), ::testing::ExitedWithCode(0), "^$");
}

// While paused the window's close button and the signals still leave at
// once: the pause ends and the shell's reader leaves. `leave` runs on another
// thread once the game has paused.
void pause_then(void (*leave)()) {
  platform_set_passthrough(false);
  install_signal_handlers(on_signal);
  SDL_Event e = key_event(SDLK_p, true);
  SDL_PushEvent(&e);
  std::thread([leave] {
    SDL_Delay(300);
    char* title = nullptr;
    SDL_WM_GetCaption(&title, nullptr);
    if (!title || std::strcmp(title, "Buzz (paused)") != 0) std::_Exit(4);  // not paused
    leave();
  }).detach();
  SDL_Event out;
  poll_event_or_leave(&out);
  std::_Exit(3);  // coming back from the pause without the leave is a fault
}

TEST(PlatformPauseDeathTest, CloseButtonAndSignalsLeaveWhilePaused) {
#ifdef BUZZ_HANDHELD
  GTEST_SKIP();
#endif
  ASSERT_NE(open_test_screen(), nullptr);
  EXPECT_EXIT(pause_then([] {
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
              }),
              ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(pause_then([] { kill(getpid(), SIGTERM); }), ::testing::ExitedWithCode(0), "swatted");
  EXPECT_EXIT(pause_then([] { kill(getpid(), SIGINT); }), ::testing::ExitedWithCode(0), "swatted");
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

}  // namespace
