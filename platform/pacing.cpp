// The frame schedule shared by the timed passes and the white fade's steps.
#include "platform/pacing.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/platform.h"
#include "platform/regular_file.h"
#include "platform/replay.h"

namespace {

// With BUZZ_PACE_LOG naming a file, every decision of the schedule is written
// there as it is made: "<ms> <period> <sleep>" a timed pass, and "restart"
// where a fresh schedule is asked for. The desktop check judges the schedule
// from it, whatever else the machine is busy with.
int pace_log() {
  static const int fd = [] {
    const char* path = std::getenv("BUZZ_PACE_LOG");
    if (!path || !*path) return -1;
    const int opened = open_regular_file(path, O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
    return opened < 0 ? -1 : opened;
  }();
  return fd;
}

void note_pace(const char* line, int length) {
  if (length <= 0 || pace_log() < 0) return;
  const ssize_t ignored = write(pace_log(), line, static_cast<size_t>(length));
  (void)ignored;
}

}  // namespace

uint32_t sleep_for_slot(FrameSchedule& schedule, uint32_t now, uint32_t period) {
  const uint32_t slot_end = schedule.slot_start + period;
  const int32_t early = static_cast<int32_t>(slot_end - now);
  if (schedule.running && early >= 0) {
    schedule.slot_start = slot_end;
    return static_cast<uint32_t>(early);
  }
  if (schedule.running && -static_cast<int64_t>(early) <= static_cast<int64_t>(period)) {
    // A little late: the next slot follows on, so the pace over many passes holds.
    schedule.slot_start = slot_end;
    return 0;
  }
  // First pass, after a pause or a menu, or a long stall: no burst of
  // catch-up passes, the next one comes a whole period from now.
  schedule.running = true;
  schedule.slot_start = now;
  return 0;
}

FrameSchedule frame_schedule;

// A fast replay has no schedule to keep.
uint32_t frame_time_left(uint32_t period_ms) {
#ifdef __EMSCRIPTEN__
  // The page times the passes it is asked to (web/pre.js): each one ends here.
  EM_ASM({ if (Module.passEnded) Module.passEnded(); });
#endif
  if (fast()) return 0;
  const uint32_t now = SDL_GetTicks();
  const uint32_t sleep = sleep_for_slot(frame_schedule, now, period_ms);
  if (pace_log() >= 0) {
    char line[48];
    note_pace(line, std::snprintf(line, sizeof line, "%u %u %u\n", now, period_ms, sleep));
  }
  return sleep;
}

void restart_frame_schedule() {
  frame_schedule.running = false;
  static const char line[] = "restart\n";
  note_pace(line, sizeof line - 1);
}
