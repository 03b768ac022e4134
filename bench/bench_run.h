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
