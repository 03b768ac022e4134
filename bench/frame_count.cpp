// Runs the scripted frames once, for instruction counts under callgrind:
//   valgrind --tool=callgrind --toggle-collect='bench_draw*' ./frame_count
// and checks that no frame after the first allocates from the heap (the
// first frame makes the one-time checks and caches). Exits 1 if one does.
#include <cstdio>
#include <cstdlib>

#include "bench/alloc_count.h"
#include "bench/bench_run.h"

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
  const int frames = argc > 1 ? std::atoi(argv[1]) : bench_script_frames();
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
