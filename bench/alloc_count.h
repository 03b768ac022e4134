// Counts the heap allocations the whole process makes while counting is on,
// whoever makes them (the game, SDL, SDL_gfx, the C++ library).
#pragma once

void alloc_count_on();
// Stops counting and returns the allocations since alloc_count_on.
long alloc_count_off();
