// The frame schedule shared by the timed passes and the white fade's steps.
#include "platform/pacing.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <SDL.h>

#include "platform/platform.h"
#include "platform/replay.h"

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
  return fast() ? 0 : sleep_for_slot(frame_schedule, SDL_GetTicks(), period_ms);
}

void restart_frame_schedule() { frame_schedule.running = false; }
