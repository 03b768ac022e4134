// A fixed, seeded, scripted run of the real garden for measuring frame cost:
// a fresh garden, steering and firing through the first few thousand pixels,
// then a stretch at the spider and its web.
#pragma once

#include <cstdint>

// Starts SDL headless, loads the generated content from the game directory
// and sets up a fresh garden. Returns false with a message when it cannot.
bool bench_start();
void bench_stop();
// Puts the run back to its first frame (same seed, same garden).
void bench_restart();
// Sets this frame's controls from the script; call once per frame before the tick.
void bench_script_step();
// The three parts of a play frame, kept out of line so a profiler can
// attribute instructions to each.
void bench_tick();
void bench_draw();
void bench_flip();
// Frames in one pass of the whole script.
int bench_script_frames();

// What the script put on the screen, summed over the frames tallied so far,
// so a change to the garden or the script that leaves the run empty shows.
struct BenchTally {
  long frames = 0;
  long buds_in_view = 0;
  long stalks_in_view = 0;      // shooters, puffers and pollen buds
  long droppers_in_view = 0;
  long snappers_in_view = 0;
  long bud_bursts = 0;
  long stingers = 0;
  long plant_shots = 0;
  long spider_frames = 0;       // spider in view
  long spider_bursts = 0;
  long web_frames = 0;          // spider-home bud in view
  long web_strands = 0;         // summed while the web is in view
  long sipping_frames = 0;
};
// Adds the current frame (call after the tick).
void bench_tally(BenchTally& t);
void bench_print_tally(const BenchTally& t);
