// The steady frame schedule, driven with a clock of the test's own.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/pacing.h"
#include "platform/platform.h"
#include "shell/shell.h"
#include "tests/support/test_screen.h"

namespace {

struct PaceCase {
  const char* name;
  uint32_t start;                 // the clock at the first pass
  uint32_t period;
  std::vector<uint32_t> work;     // how long each pass runs before it asks
  std::vector<uint32_t> sleeps;   // what each pass is told to sleep
};

// Runs the passes back to back: each works, then sleeps what it is told.
std::vector<uint32_t> run_passes(const PaceCase& c) {
  FrameSchedule schedule;
  uint32_t now = c.start;
  std::vector<uint32_t> sleeps;
  for (uint32_t w : c.work) {
    now += w;
    const uint32_t s = sleep_for_slot(schedule, now, c.period);
    sleeps.push_back(s);
    now += s;
  }
  return sleeps;
}

TEST(FramePace, SleepsOutEachSlot) {
  const PaceCase cases[] = {
      // The first pass has no schedule yet; after it every pass sleeps to its slot's end.
      {"fast passes", 1000, 55, {1, 1, 1, 1, 1}, {0, 54, 54, 54, 54}},
      {"uneven passes", 1000, 55, {5, 20, 40, 54, 55, 3}, {0, 35, 15, 1, 0, 52}},
      // Late by less than a period: no sleep, and the next pass makes up the
      // time, so over many passes the pace holds.
      {"one slow pass", 1000, 55, {2, 2, 70, 2, 2}, {0, 53, 0, 38, 53}},
      {"slow passes", 1000, 55, {60, 60, 60, 60}, {0, 0, 0, 0}},
      // Late by exactly one period is still on schedule: the next pass is due at once.
      {"late by exactly a period", 1000, 55, {2, 2, 110, 2, 2}, {0, 53, 0, 0, 51}},
      // Behind by more than a period: a fresh schedule from the end of the
      // stall, no burst of short passes to catch up.
      {"one long stall", 1000, 55, {2, 2, 400, 2, 2, 2}, {0, 53, 0, 53, 53, 53}},
      {"white fade steps", 1000, 21, {3, 3, 3, 30, 3}, {0, 18, 18, 0, 9}},
      // The millisecond count wraps after 49 days; the schedule runs on across it.
      {"across the wrap", 0xFFFFFFF0u, 55, {1, 1, 1, 1}, {0, 54, 54, 54}},
  };
  for (const PaceCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(run_passes(c), c.sleeps);
  }
}

// However long a pass works, up to the period, ten seconds of play are 180
// passes of 55 ms: 18.2 a second, never the 36 of a schedule that sleeps
// only every other pass.
TEST(FramePace, EighteenPassesASecond) {
  for (uint32_t w : {0u, 1u, 10u, 30u, 55u}) {
    SCOPED_TRACE(w);
    FrameSchedule schedule;
    uint32_t now = 5000 + w;
    sleep_for_slot(schedule, now, 55);
    const uint32_t first = now;
    for (int pass = 0; pass < 180; ++pass) {
      now += w;
      now += sleep_for_slot(schedule, now, 55);
    }
    EXPECT_EQ(now - first, 180u * 55u);
  }
}

// A restart (after a pause) makes the next pass start a fresh schedule even
// if the old one is not far behind.
TEST(FramePace, RestartStartsAFreshSchedule) {
  ASSERT_NE(open_test_screen(), nullptr);
  restart_frame_schedule();
  EXPECT_EQ(frame_time_left(55), 0u);
  const uint32_t left = frame_time_left(55);
  EXPECT_GT(left, 40u);
  EXPECT_LE(left, 55u);
  restart_frame_schedule();
  EXPECT_EQ(frame_time_left(55), 0u);
}

}  // namespace
