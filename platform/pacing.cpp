// Frame pacing: each pass sleeps out what is left of its period.
#include <SDL.h>

#include "platform/platform.h"

uint32_t frame_deadline = 0;

uint32_t frame_time_left(uint32_t period_ms) {
  const uint32_t now = SDL_GetTicks();
  if (now < frame_deadline) return frame_deadline - now;
  frame_deadline = now + period_ms;
  return 0;
}
