// Time per play frame, split into the world tick, the scene draw and the flip.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "bench/bench_run.h"

namespace {

// Each iteration advances the script one frame and runs the parts before Part untimed, so only
// Part is measured on a frame in its proper state. For bench_tick only the script step is untimed;
// for bench_draw the tick is untimed too; for bench_flip both the tick and the draw are untimed.
template <void (*Part)()>
void run_part(benchmark::State& state) {
  bench_restart();
  for (auto _ : state) {
    state.PauseTiming();
    bench_script_step();
    if (Part != bench_tick) bench_tick();
    if (Part == bench_flip) bench_draw();
    state.ResumeTiming();
    Part();
  }
}

void BM_WorldTick(benchmark::State& state) { run_part<bench_tick>(state); }
void BM_SceneDraw(benchmark::State& state) { run_part<bench_draw>(state); }
void BM_Flip(benchmark::State& state) { run_part<bench_flip>(state); }

// Times everything in a frame, including the script step, so its time can be checked against the
// sum of the three separate parts.
void BM_WholeFrame(benchmark::State& state) {
  bench_restart();
  for (auto _ : state) {
    bench_script_step();
    bench_tick();
    bench_draw();
    bench_flip();
  }
}

BENCHMARK(BM_WorldTick);
BENCHMARK(BM_SceneDraw);
BENCHMARK(BM_Flip);
BENCHMARK(BM_WholeFrame);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Google Benchmark strips its own flags first, and the game is set up only once for all four
  // benchmarks.
  if (!bench_start()) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  bench_stop();
  return 0;
}
