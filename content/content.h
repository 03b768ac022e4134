// Content files and persistence: the record reader shared by the three text
// data files, the sprite table, the garden file, the saved garden and the
// top-ten table. Plain file I/O: no SDL.
#pragma once

#include <cstdint>
#include <vector>

#include "world/sprite_table.h"

// ---- the record reader ----
constexpr int RECORD_SIZE = 256;
// Finds the next record at or after p whose key letter is in keys and copies
// it (key and colon included) into record. Returns true when one was found.
bool read_record(const char* p, char record[RECORD_SIZE], const char* keys);

// ---- sprite table (declared with the world, filled here) ----
// Both end the process (status -1) when their file cannot be opened, and
// (status 1) when memory for the table cannot be had.
void load_sprite_file();   // "bmp/hummy.elf"
void load_garden_file();   // "bmp/garden.elf"; needs the sprite table
void free_content();       // Buds, Flowerbed, the frame lists and Sprites

// ---- saved garden ----
// "savegame", replaced whole; false (and a line on stderr) when it could
// not be written, the old save then being untouched.
bool save_garden();
// The bytes save_garden writes: the seven records and the buds.
std::vector<uint8_t> saved_garden_bytes();
// What LOAD GARDEN found: the whole save, none (missing or empty), only its
// first part (the rest of the world stays as it was), or a file that could
// not be read (a line on stderr).
enum class SaveLoad : uint8_t { whole, nothing, part, failed };
SaveLoad load_garden();

// ---- top-ten table ----
struct TopEntry {
  char name[12];
  uint32_t time;
  int16_t score;
  int16_t percent;
};
static_assert(sizeof(TopEntry) == 20);

constexpr int TOP_ENTRIES = 10;
extern TopEntry TopTen[TOP_ENTRIES];
extern TopEntry new_entry;

int compare_scores(const TopEntry& a, const TopEntry& b);
void load_top_ten();            // "topten", the original rules' table
// The table of those rules ("topten" or "topten.gentle") into TopTen; the
// results entered from now on go into it. garden_done is set if either
// table's flag is, and never falls.
void load_top_ten_of(int16_t rules);
int16_t top_ten_rules();        // the rules of the table in TopTen
void record_result();
// False when the last result entered could not be written to "topten".
bool top_ten_written();
// True when that result went in without the table's lock, which another
// process held for too long.
bool top_ten_lock_was_busy();
