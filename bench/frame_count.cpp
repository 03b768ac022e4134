// Runs the scripted frames once, for instruction counts under callgrind:
//   valgrind --tool=callgrind --toggle-collect='bench_draw*' ./frame_count
// and checks that no frame after the first allocates from the heap (the
// first frame makes the one-time checks and caches). Exits 1 if one does.
//   ./frame_count [FRAMES] [--portable] [--sdl]
// --portable turns the vector path off (what the ARM handheld runs);
// --sdl leaves every blit and fill to SDL and SDL_gfx.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench/alloc_count.h"
#include "bench/bench_run.h"
#include "draw/pie.h"
#include "draw/sheet_blit.h"

namespace {

struct Allocations {
  long tick = 0, draw = 0, flip = 0;
};

template <void (*Part)()>
void counted(long& total, bool count) {
  if (count) alloc_count_on();
  Part();
  if (count) total += alloc_count_off();
}

}  // namespace

int main(int argc, char** argv) {
  int frames = bench_script_frames();
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--portable") == 0) {
      sheet_blit_vector(false);
    } else if (std::strcmp(argv[i], "--sdl") == 0) {
      sheet_blit_enable(false);
      filled_polygon_enable(false);
    } else if (std::atoi(argv[i]) > 0) {
      frames = std::atoi(argv[i]);
    } else {
      std::fprintf(stderr, "usage: %s [FRAMES] [--portable] [--sdl]\n", argv[0]);
      return 2;
    }
  }
  if (!bench_start()) return 1;
  BenchTally tally;
  Allocations heap;
  for (int i = 0; i < frames; ++i) {
    bench_script_step();
    counted<bench_tick>(heap.tick, i > 0);
    bench_tally(tally);
    counted<bench_draw>(heap.draw, i > 0);
    counted<bench_flip>(heap.flip, i > 0);
  }
  bench_stop();
  bench_print_tally(tally);
  std::printf("heap allocations after the first frame: tick %ld, scene draw %ld, flip %ld\n", heap.tick, heap.draw,
              heap.flip);
  return heap.tick + heap.draw + heap.flip == 0 ? 0 : 1;
}
