// The controller readers over joystick events pushed onto SDL's queue.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/platform.h"
#include "shell/shell.h"
#include "sound/sound.h"
#include "tests/support/test_screen.h"
#include "world/world.h"

namespace {

struct Ev {
  bool down;
  uint8_t button;
};


void push_all(const std::vector<Ev>& evs) {
  for (const Ev& ev : evs) push_joy_button(ev.button, ev.down);
}

void push_quit() {
  SDL_Event e{};
  e.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&e), 0);
}

// The waits throw away the first ten polls, whatever they bring.
void push_fillers() {
  for (int i = 0; i < 10; ++i) {
    SDL_Event e{};
    e.type = SDL_USEREVENT;
    ASSERT_EQ(SDL_PushEvent(&e), 0);
  }
}

// Ends a wait that a fault would keep for ever: unless stopped within five
// seconds, presses `button` and remembers that it had to.
class Rescue {
 public:
  explicit Rescue(uint8_t button)
      : thread_([this, button] {
          std::unique_lock<std::mutex> lock(mutex_);
          if (cv_.wait_for(lock, std::chrono::seconds(5), [this] { return stopped_; })) return;
          fired_ = true;
          push_joy_button(button, true);
        }) {}
  ~Rescue() { stop(); }
  // True when the wait needed the rescue.
  bool stop() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      stopped_ = true;
    }
    cv_.notify_one();
    if (thread_.joinable()) thread_.join();
    return fired_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  bool stopped_ = false;
  bool fired_ = false;
  std::thread thread_;
};

int pending_events() {
  int n = 0;
  SDL_Event e;
  while (SDL_PollEvent(&e)) ++n;
  return n;
}

class ShellInput : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_NE(open_test_screen(), nullptr);
    platform_set_passthrough(true);
  }
  // No SDL_Quit: SDL's dummy video leaks on shutting down, and the process ends anyway.
  void SetUp() override {
    pending_events();
    Bug = BugRecord{};
    steering = 0;
    volume_step = 0;
    GameState = STATE_PLAY;
  }
};

struct PlayCase {
  const char* name;
  uint16_t dir;
  int16_t state;
  int16_t volume;
  std::vector<Ev> events;
  uint16_t want_dir;
  int16_t want_state;
  int16_t want_steering;
  int16_t want_volume;
  int16_t want_game_state;
};

constexpr uint16_t U = DIR_UP, D = DIR_DOWN, L = DIR_LEFT, R = DIR_RIGHT;

const PlayCase PLAY_CASES[] = {
    {"up", 0, 0, 0, {{true, BTN_UP}}, U, 0, 1, 0, STATE_PLAY},
    {"down cancels up", U, 0, 0, {{true, BTN_DOWN}}, 0, 0, 1, 0, STATE_PLAY},
    {"second down sets down", U, 0, 0, {{true, BTN_DOWN}, {true, BTN_DOWN}}, D, 0, 1, 0, STATE_PLAY},
    {"left replaces right", R | U, 0, 0, {{true, BTN_LEFT}}, L | U, 0, 1, 0, STATE_PLAY},
    {"right replaces left", L, 0, 0, {{true, BTN_RIGHT}}, R, 0, 1, 0, STATE_PLAY},
    {"up-right", 0, 0, 0, {{true, BTN_UP_RIGHT}}, R | U, 0, 1, 0, STATE_PLAY},
    {"up-right over down leaves right only", D | L, 0, 0, {{true, BTN_UP_RIGHT}}, R, 0, 1, 0, STATE_PLAY},
    {"down-right over up leaves right only", U, 0, 0, {{true, BTN_DOWN_RIGHT}}, R, 0, 1, 0, STATE_PLAY},
    {"up-left always sets both", D | R, 0, 0, {{true, BTN_UP_LEFT}}, U | L, 0, 1, 0, STATE_PLAY},
    {"down-left always sets both", U | R, 0, 0, {{true, BTN_DOWN_LEFT}}, D | L, 0, 1, 0, STATE_PLAY},
    {"diagonal release keeps horizontal", U | R, 0, 0, {{false, BTN_UP_RIGHT}}, R, 0, 0, 0, STATE_PLAY},
    {"down-left release", D | L, 0, 0, {{false, BTN_DOWN_LEFT}}, L, 0, 0, 0, STATE_PLAY},
    {"tap within one pass", 0, 0, 0, {{true, BTN_RIGHT}, {false, BTN_RIGHT}}, 0, 0, 0, 0, STATE_PLAY},
    {"A sips", 0, 0, 0, {{true, BTN_A}}, 0, BUG_SIPPING, 0, 0, STATE_PLAY},
    {"B fires ahead", 0, BUG_CAUGHT, 0, {{true, BTN_B}}, 0, BUG_FIRE_AHEAD, 0, 0, STATE_PLAY},
    {"Y fires up", 0, 0, 0, {{true, BTN_Y}}, 0, BUG_FIRE_UP, 0, 0, STATE_PLAY},
    {"X fires down", 0, 0, 0, {{true, BTN_X}}, 0, BUG_FIRE_DOWN, 0, 0, STATE_PLAY},
    {"dying is kept", 0, BUG_DYING, 0, {{true, BTN_A}, {true, BTN_X}}, 0, BUG_DYING, 0, 0, STATE_PLAY},
    {"A release ends only sipping", 0, BUG_FIRE_AHEAD, 0, {{false, BTN_A}}, 0, BUG_FIRE_AHEAD, 0, 0, STATE_PLAY},
    {"A release after sipping", 0, BUG_SIPPING, 0, {{false, BTN_A}}, 0, 0, 0, 0, STATE_PLAY},
    {"X release clears even dying", 0, BUG_DYING, 0, {{false, BTN_X}}, 0, 0, 0, 0, STATE_PLAY},
    {"B release flies on", 0, BUG_FIRE_AHEAD, 0, {{false, BTN_B}}, 0, BUG_FLYING, 0, 0, STATE_PLAY},
    {"volume up", 0, 0, 0, {{true, BTN_VOL_UP}}, 0, 0, 0, 4, STATE_PLAY},
    {"volume down", 0, 0, 0, {{true, BTN_VOL_DOWN}}, 0, 0, 0, -4, STATE_PLAY},
    {"volume release clears", 0, 0, -4, {{false, BTN_VOL_UP}}, 0, 0, 0, 0, STATE_PLAY},
    {"select leaves play", 0, 0, 0, {{true, BTN_SELECT}}, 0, 0, 0, 0, STATE_MAIN_MENU},
    {"others do nothing", U, BUG_FIRE_UP, 4, {{true, BTN_START}, {true, BTN_L}, {true, BTN_CLICK}, {false, BTN_SELECT}},
     U, BUG_FIRE_UP, 0, 4, STATE_PLAY},
};

TEST_F(ShellInput, PlayInputTable) {
  for (const PlayCase& c : PLAY_CASES) {
    SCOPED_TRACE(c.name);
    Bug.dir = c.dir;
    Bug.state = c.state;
    volume_step = c.volume;
    steering = 0;
    GameState = STATE_PLAY;
    push_all(c.events);
    read_play_input();
    EXPECT_EQ(Bug.dir, c.want_dir);
    EXPECT_EQ(Bug.state, c.want_state);
    EXPECT_EQ(steering, c.want_steering);
    EXPECT_EQ(volume_step, c.want_volume);
    EXPECT_EQ(GameState, c.want_game_state);
    EXPECT_EQ(pending_events(), 0);
  }
}

TEST_F(ShellInput, QuitEndsThePassAndLeavesTheRestQueued) {
  push_joy_button(BTN_UP, true);
  push_quit();
  push_joy_button(BTN_RIGHT, true);
  read_play_input();
  EXPECT_EQ(Bug.dir, DIR_UP);
  read_play_input();
  EXPECT_EQ(Bug.dir, DIR_UP | DIR_RIGHT);
  EXPECT_EQ(pending_events(), 0);
}

// F12 on a desktop reaches the play reader as the dump request: the world
// goes to stderr and play goes on with the rest of the queue.
TEST_F(ShellInput, DumpRequestPrintsTheWorldInPlay) {
  SDL_Event e{};
  e.type = SDL_USEREVENT;
  e.user.code = WORLD_DUMP_EVENT;
  ASSERT_EQ(SDL_PushEvent(&e), 0);
  push_joy_button(BTN_UP, true);
  Bug.x = 1234;
  testing::internal::CaptureStderr();
  read_play_input();
  const std::string dump = testing::internal::GetCapturedStderr();
  EXPECT_NE(dump.find("Bug - x:1234 "), std::string::npos) << dump;
  EXPECT_NE(dump.find("GameState:"), std::string::npos) << dump;
  EXPECT_EQ(Bug.dir, DIR_UP);
}

struct PageCase {
  const char* name;
  std::vector<Ev> events;
  int16_t want;
  int16_t want_volume_step;
  int want_volume_change;  // volume presses work inside the wait, 8 a press
};

const PageCase PAGE_CASES[] = {
    {"the last press decides", {{true, BTN_R}, {true, BTN_A}}, 1, 4, 0},
    {"R goes back", {{true, BTN_X}, {false, BTN_X}, {true, BTN_R}}, -1, 4, 0},
    {"X turns on", {{true, BTN_X}}, 1, 4, 0},
    {"select leaves; stick, start and click do not turn",
     {{true, BTN_UP}, {true, BTN_START}, {true, BTN_CLICK}, {true, BTN_SELECT}, {true, BTN_DOWN}}, -2, 4, 0},
    {"volume does not turn; its release clears the step",
     {{true, BTN_VOL_UP}, {true, BTN_L}, {false, BTN_VOL_DOWN}, {true, BTN_VOL_DOWN}}, 1, 0, 0},
    {"volume up twice, down once", {{true, BTN_VOL_UP}, {true, BTN_VOL_UP}, {true, BTN_VOL_DOWN}, {true, BTN_A}},
     1, 4, 8},
};

TEST_F(ShellInput, PageTurnTable) {
  for (const PageCase& c : PAGE_CASES) {
    SCOPED_TRACE(c.name);
    volume_step = 4;
    volume = 64;
    push_fillers();
    push_all(c.events);
    Rescue rescue(BTN_SELECT);
    EXPECT_EQ(wait_for_page_turn(), c.want);
    EXPECT_FALSE(rescue.stop()) << "the wait never ended by itself";
    EXPECT_EQ(volume_step, c.want_volume_step);
    EXPECT_EQ(volume, 64 + c.want_volume_change);
    EXPECT_EQ(pending_events(), 0);
  }
}

// Every counted press ends the wait, the shoulder buttons among them.
TEST_F(ShellInput, WaitForButtonEndsOnShoulderButtons) {
  for (uint8_t button : {BTN_L, BTN_R}) {
    SCOPED_TRACE(int(button));
    push_fillers();
    push_joy_button(button, true);
    Rescue rescue(BTN_START);
    wait_for_button();
    EXPECT_FALSE(rescue.stop()) << "the wait never ended by itself";
    EXPECT_EQ(pending_events(), 0);
  }
}

// SELECT alone does not end the wait: it returns only after the counted
// press that arrives later, and the ten events before SELECT are thrown away.
TEST_F(ShellInput, WaitForButtonNeedsACountedPress) {
  push_joy_button(BTN_B, true);  // thrown away with the fillers
  for (int i = 0; i < 9; ++i) push_quit();  // so are quit events among the first ten polls
  push_all({{true, BTN_SELECT}, {true, BTN_UP}, {true, BTN_VOL_UP}, {false, BTN_VOL_UP}});
  volume_step = -4;
  GameState = STATE_PLAY;
  const uint32_t start = SDL_GetTicks();
  std::thread later([] {
    SDL_Delay(500);
    push_joy_button(BTN_A, true);
    push_joy_button(BTN_A, false);
  });
  wait_for_button();
  later.join();
  EXPECT_GE(SDL_GetTicks() - start, 500u + 250u);
  EXPECT_EQ(GameState, STATE_MAIN_MENU);
  EXPECT_EQ(volume_step, 0);
  EXPECT_EQ(pending_events(), 0);
}

}  // namespace

// Closing the window: the platform only records it and hands out nothing
// more, and the shell's reader is where the game leaves (status 0).
TEST(ShellInputDeathTest, ClosedWindowLeavesThroughTheReader) {
#ifdef BUZZ_HANDHELD
  GTEST_SKIP() << "the handheld has no window to close";
#endif
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto close_then_read = [] {
    if (!open_test_screen()) std::exit(5);
    platform_set_passthrough(false);
    SDL_Event e{};
    e.type = SDL_QUIT;
    if (SDL_PushEvent(&e) != 0) std::exit(6);
    push_joy_button(BTN_A);
    if (poll_event(&e) != 0 || !window_closed()) std::exit(4);
    poll_event_or_leave(&e);
    std::exit(3);  // not reached when the reader leaves
  };
  for (int run = 0; run < 3; ++run) EXPECT_EXIT(close_then_read(), testing::ExitedWithCode(0), "");
}

// Where quit events reach the shell (the handheld passes them through), one
// during wait_for_button leaves the game (status 0).
TEST(ShellInputDeathTest, QuitDuringWaitForButtonLeaves) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto quit_in_wait = [] {
    alarm(10);  // a wait that ignores the quit ends here instead
    if (!open_test_screen()) std::exit(5);
    platform_set_passthrough(true);
    push_fillers();
    push_quit();
    wait_for_button();
    std::exit(3);  // not reached when the wait leaves
  };
  EXPECT_EXIT(quit_in_wait(), testing::ExitedWithCode(0), "");
}
