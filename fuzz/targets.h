// What each fuzz target does with one input. The fuzz programs call these;
// the unit tests replay the kept inputs of tests/fixtures/ through them too.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzz {

// A text data file; the first byte picks the key letters ("sqg#" or "#w").
void run_record(const uint8_t* data, size_t size);
// "bmp/hummy.elf", then the garden over it and a spell of play.
void run_sprite_file(const uint8_t* data, size_t size);
// "bmp/garden.elf", then play, a spring mix and more play.
void run_garden_file(const uint8_t* data, size_t size);
// "wav/racket.elf", every effect number fired, the volume stepped.
void run_sound_list(const uint8_t* data, size_t size);
// "savegame" loaded into a fresh garden and played on from there.
void run_savegame(const uint8_t* data, size_t size);
// "topten" loaded, drawn, entered into and written back.
void run_top_ten(const uint8_t* data, size_t size);
// A replay file read; what is taken is written out again and reads the same.
void run_replay(const uint8_t* data, size_t size);

}  // namespace fuzz
