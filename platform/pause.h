// Pause on the desktop: when the window loses focus, or on P or Pause, the
// whole game stops where it is (inside the reader that was taking events),
// before any state changes: no tick, no clock, no music, no sound.
#pragma once

enum class PauseCause { key, focus };

// Blocks until the game goes on: the same key again, or for a pause on focus
// loss also the focus coming back. The last frame stays up with the paused
// mark over it, and is put back as it was before the game goes on. A signal
// or the window's close button still leaves at once. Afterwards the frame
// schedule starts afresh, so no burst of passes makes up the paused time.
void run_pause(PauseCause cause);
