// The steady frame schedule: every timed pass owns a slot of its period, a
// pass that finishes early sleeps to the end of its slot, and a pass that
// falls far behind starts a fresh schedule instead of bursting to catch up.
#pragma once

#include <cstdint>

struct FrameSchedule {
  uint32_t slot_start = 0;  // when the current pass's slot began, in ms
  bool running = false;     // false: the next pass starts a schedule of its own
};

// How long the pass that ends at `now` should sleep so that the next pass
// begins one `period` after this one was due to begin. A pass that ran late
// by up to one period keeps the schedule and does not sleep; later than
// that, the schedule starts again from `now`. Times wrap at 32 bits.
uint32_t sleep_for_slot(FrameSchedule& schedule, uint32_t now, uint32_t period);

// The schedule of the play states and the white fade.
extern FrameSchedule frame_schedule;
// The next timed pass starts a fresh schedule (after a pause).
void restart_frame_schedule();
