// Content files and persistence: the record reader shared by the three text
// data files, the sprite table, the garden file, the saved garden and the
// top-ten table. Plain file I/O; only the top-ten screens touch SDL.
#pragma once

#include <cstdint>

struct SDL_Surface;

// ---- the record reader ----
constexpr int RECORD_SIZE = 256;
// Finds the next record at or after p whose key letter is in keys and copies
// it (key and colon included) into record. Returns true when one was found.
bool read_record(const char* p, char record[RECORD_SIZE], const char* keys);

// ---- sprite table ----
// Same layout as SDL_Rect, so a frame can be handed to a blit as it is.
struct Rect {
  int16_t x, y;
  uint16_t w, h;
};
static_assert(sizeof(Rect) == 8);

struct Sprite {
  int16_t hot_left;
  int16_t hot_top;
  int16_t hot_right;
  int16_t hot_bottom;
  int16_t aux1;
  int16_t frame_count;
  int16_t aux2;
  int16_t aux3;
  Rect* frames;  // frame_count + 1 rectangles, zero-filled
};

extern Sprite* Sprites;  // sprite_count + 1 records, zero-filled
extern int16_t sprite_count;

// Frame k of sprite n, or an all-zero rectangle when the table has no such
// sprite or frame: a bad number from a data or save file reads as 0 by 0.
const Rect& sprite_frame(int n, int k = 0);
// Sprite n, or an all-zero sprite when the table has no such sprite.
const Sprite& sprite_info(int n);

void load_sprite_file();   // "bmp/hummy.elf"
void load_garden_file();   // "bmp/garden.elf"; needs the sprite table
void free_content();       // Buds, Flowerbed, the frame lists and Sprites

// ---- saved garden ----
// "savegame", replaced whole; false (and a line on stderr) when it could
// not be written, the old save then being untouched.
bool save_garden();
void load_garden();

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
extern int16_t name_cursor, up_held, down_held, l_held, r_held;

int compare_scores(const TopEntry& a, const TopEntry& b);
void load_top_ten();            // "topten"
void record_result();
int run_name_entry(SDL_Surface* screen);   // 1 when the result entered the table
// False when the last result entered could not be written to "topten".
bool top_ten_written();
void draw_top_ten(SDL_Surface* screen);
