// Runs the scripted frames once, for instruction counts under callgrind:
//   valgrind --tool=callgrind --toggle-collect=bench_draw* ./frame_count
#include <cstdio>
#include <cstdlib>

#include "bench/bench_run.h"

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::atoi(argv[1]) : bench_script_frames();
  if (!bench_start()) return 1;
  BenchTally tally;
  for (int i = 0; i < frames; ++i) {
    bench_script_step();
    bench_tick();
    bench_tally(tally);
    bench_draw();
    bench_flip();
  }
  bench_stop();
  bench_print_tally(tally);
  return 0;
}
