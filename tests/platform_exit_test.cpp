// The one way out: the registered libraries are stopped before the status is
// given, the status is the caller's (−1 reads as 255), and a signal whose
// leave is stuck still ends the process within two seconds.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>

#include "platform/exit.h"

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
}

}  // namespace
