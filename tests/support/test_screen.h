// The game's 320x240, 24-bit screen on the dummy video driver, for tests.
#pragma once

struct SDL_Surface;

// Opens it once per test program and keeps it open (shutting the dummy video
// down leaks inside SDL), and makes it the shell's `screen`. Null on failure.
SDL_Surface* open_test_screen();
