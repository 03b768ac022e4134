// The scripted run of the real garden, drawn with the fast sheet blit and
// with SDL's own, must give the same screen in every compared frame.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "bench/bench_run.h"
#include "draw/sheet_blit.h"
#include "shell/shell.h"
#include "world/world.h"

namespace {

std::vector<Uint8> screen_bytes() {
  const Uint8* p = static_cast<const Uint8*>(screen->pixels);
  return std::vector<Uint8>(p, p + static_cast<size_t>(screen->pitch) * screen->h);
}

TEST(ScriptedFrames, FastBlitDrawsWhatSdlDraws) {
  ASSERT_TRUE(bench_start());
  ASSERT_TRUE(sheet_blit_handles(sprite_sheet, screen));
  int differing = 0, first = -1;
  for (int f = 0; f < bench_script_frames(); ++f) {
    bench_script_step();
    bench_tick();
    // The bee drawing moves its wing on, so both drawings start from the same bee.
    const BugRecord bee = Bug;
    bench_draw();
    if (f % 4 != 0) continue;
    const std::vector<Uint8> fast = screen_bytes();
    Bug = bee;
    sheet_blit_enable(false);
    bench_draw();
    sheet_blit_enable(true);
    if (screen_bytes() != fast) {
      ++differing;
      if (first < 0) first = f;
    }
  }
  bench_stop();
  EXPECT_EQ(differing, 0) << "first differing frame " << first;
}

}  // namespace
