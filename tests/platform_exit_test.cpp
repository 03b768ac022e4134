// The one way out: the registered libraries are stopped before the status is
// given, the status is the caller's (−1 reads as 255), and a signal whose
// leave is stuck still ends the process within two seconds.
#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

#include "platform/exit.h"
#include "platform/platform.h"

namespace {
// Set by a child that wants to know what is still open at the moment the
// process ends.
volatile bool report_libraries_at_end = false;
}  // namespace

// The process's last call, seen from inside: with the flag set it says whether
// the audio device and SDL were closed by then, and ends as ever.
extern "C" void _exit(int status) noexcept {
  if (report_libraries_at_end) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    const bool open = Mix_QuerySpec(&frequency, &format, &channels) > 0 || SDL_WasInit(SDL_INIT_EVERYTHING) != 0;
    static const char closed[] = "closed\n", still_open[] = "still open\n";
    const ssize_t ignored = open ? write(STDERR_FILENO, still_open, sizeof still_open - 1)
                                 : write(STDERR_FILENO, closed, sizeof closed - 1);
    (void)ignored;
  }
  using Exit = void (*)(int);
  static const Exit real = reinterpret_cast<Exit>(dlsym(RTLD_NEXT, "_exit"));
  real(status);
  for (;;) {
  }
}

namespace {

void say_stopped() {
  static const char line[] = "stopped\n";
  const ssize_t ignored = write(STDERR_FILENO, line, sizeof line - 1);
  (void)ignored;
}

TEST(ExitGame, StopsWhatWasRegisteredThenGivesTheStatus) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const int status : {0, 1, -1}) {
    SCOPED_TRACE(status);
    EXPECT_EXIT(
        {
          set_exit_stopper(say_stopped);
          exit_game(status);
        },
        testing::ExitedWithCode(status & 0xff), "^stopped\n$");
  }
  EXPECT_EXIT(exit_game(3), testing::ExitedWithCode(3), "^$");
  // A stopper that itself ends the game (a library failing as it is shut)
  // ends it there, with its status, and is not run again.
  EXPECT_EXIT(
      {
        set_exit_stopper([] {
          say_stopped();
          exit_game(5);
        });
        exit_game(3);
      },
      testing::ExitedWithCode(5), "^stopped\n$");
}

// Once the game has guarded its exits, leaving closes the audio device and SDL
// before the process ends.
TEST(ExitGame, ClosesAudioAndSdlFirst) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 1024) != 0) {
          std::fprintf(stderr, "no audio: %s\n", SDL_GetError());
          _exit(9);
        }
        guard_library_exits();
        report_libraries_at_end = true;
        exit_game(4);
      },
      testing::ExitedWithCode(4), "^closed\n$");
}

// The main flow never gets to leave: the watchdog writes the signal's two
// lines and ends the process with status 0, soon after the signal.
TEST(ExitWatchdog, EndsAStuckLeave) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const auto start = std::chrono::steady_clock::now();
        arm_exit_watchdog(SIGTERM);
        // Stuck, as in a library call that never returns.
        while (std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) pause();
        _exit(9);
      },
      testing::ExitedWithCode(0), "^caught signal 15\nsmack, we've been swatted!\n$");
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EXIT(
      {
        arm_exit_watchdog(SIGINT);
        signal_reported();  // the main flow has written the lines already
        for (;;) pause();
      },
      testing::ExitedWithCode(0), "^$");
  // The time includes starting the whole test program again for the child,
  // which a loaded machine with the sanitizers can stretch by a second.
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_LT(took, std::chrono::milliseconds(4000));
  EXPECT_GT(took, std::chrono::milliseconds(1000));
  // A second signal while the first is being handled neither pushes the end
  // back nor changes what is said.
  EXPECT_EXIT(
      {
        arm_exit_watchdog(SIGTERM);
        usleep(200'000);
        arm_exit_watchdog(SIGINT);
        itimerval left{};
        getitimer(ITIMER_REAL, &left);
        if (left.it_value.tv_sec * 1'000'000 + left.it_value.tv_usec > 1'300'000) {
          static const char line[] = "pushed back\n";
          const ssize_t ignored = write(STDERR_FILENO, line, sizeof line - 1);
          (void)ignored;
          _exit(7);
        }
        for (;;) pause();
      },
      testing::ExitedWithCode(0), "^caught signal 15\nsmack, we've been swatted!\n$");
}

}  // namespace
