// The content generator: every picture, sound, music track and data file of
// the game is made here from source, deterministically, into a game directory.
#pragma once

#include <cstdint>
#include <string>

struct SDL_Surface;

// A 32-bit RGBA software surface whose bytes lie R, G, B, A in memory on any
// machine, cleared to transparent.
SDL_Surface* new_rgba_surface(int w, int h);
// The raw pixel value at (x, y), read in the machine's byte order.
uint32_t surface_pixel(const SDL_Surface* surface, int x, int y);
// Writes the surface as a PNG. With alpha false the alpha channel is dropped
// (pictures that use a colour key, and full-screen pictures). True on success.
bool write_png(const std::string& path, SDL_Surface* surface, bool alpha);
// Writes a text file. True on success.
bool write_text(const std::string& path, const std::string& text);
// A small deterministic generator so every build makes the same bytes.
struct GenRandom {
  uint32_t state;
  explicit GenRandom(uint32_t seed) : state(seed ? seed : 1u) {}
  uint32_t next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  }
  int below(int n) { return static_cast<int>(next() % static_cast<uint32_t>(n)); }
  double unit() { return (next() >> 8) * (1.0 / 16777216.0); }
};

// What gen_sprites made, kept in memory for the generators that run after it
// (the guide pages draw the game's own sprites): the sprite sheet and the
// frame rectangles by sprite number. Null / all zero before gen_sprites ran.
struct GenFrame {
  int x, y, w, h;
};
SDL_Surface* generated_sheet();          // the picture written as bmp/hummy.png
SDL_Surface* generated_booty_sheet();    // the picture written as bmp/booty.png
GenFrame generated_frame(int sprite, int frame);

// Each writes its files under dir ("<dir>/bmp/...", "<dir>/wav/..."); they run
// in this order, so later ones may read what earlier ones wrote.
bool gen_sprites(const std::string& dir);   // bmp/hummy.png, bmp/booty.png, bmp/hummy.elf, bmp/garden.elf
bool gen_font(const std::string& dir);      // bmp/alpha.png
bool gen_pictures(const std::string& dir);  // splash, title, farewell, tentry, the guide pages, the icon
bool gen_sounds(const std::string& dir);    // wav/racket.elf, wav/*.wav, wav/music/*
