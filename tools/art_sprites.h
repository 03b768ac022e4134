// The sprite art, drawn in code, and the pieces of the generator that share it.
#pragma once

#include <string>
#include <vector>

#include "tools/art_canvas.h"
#include "world/numbers.h"

struct SpriteArt {
  int hot_left = 0, hot_top = 0, hot_right = 0, hot_bottom = 0;
  int aux1 = 0, aux2 = 0;
  std::vector<Canvas> frames;
  bool booty = false;  // cut from the goal sheet instead of the sprite sheet
};

// Scenery sprites, named by the garden file (the game's fixed numbers run 3..34).
enum : int {
  ART_BACKDROP = 0,
  ART_STEM_PLAIN = 1,
  ART_HEAD_DAISY = 2,
  ART_STEM_LEAFY = 35,
  ART_HEAD_TULIP = 36,
  ART_HEAD_SUNFLOWER = 37,
  ART_HEAD_BELL = 38,
  ART_HEAD_COSMOS = 39,
  ART_LAST = 39,
};

constexpr int COLUMN_WIDTH = 64;
constexpr int STEM_HEIGHT = 16;
constexpr int GARDEN_FLOWERS = 160;
// The sky keeps one flat colour from this row down, so stem tiles match it.
constexpr int SKY_FLAT_FROM = 96;

// Shared palette.
namespace pal {
constexpr Rgba ink = rgb(0x1c1220);
constexpr Rgba sky = rgb(0xa6dcf6);
constexpr Tones yellow{rgb(0xd98a12), rgb(0xf9c823), rgb(0xfff06a), rgb(0xfffbe0)};
constexpr Tones stripe{rgb(0x1c1220), rgb(0x2e2436), rgb(0x4a3e56), rgb(0x6a6078)};
constexpr Tones fur{rgb(0x6e3b16), rgb(0xa35f22), rgb(0xd0903e), rgb(0xf0c070)};
constexpr Tones leaf{rgb(0x23702a), rgb(0x3ea23a), rgb(0x7ed04e), rgb(0xc6f08a)};
constexpr Rgba white = rgb(0xffffff);
constexpr Rgba blush = rgb(0xff8a8a);
}  // namespace pal

using SpriteSet = std::vector<SpriteArt>;  // indexed by sprite number

void draw_bee_art(SpriteSet& s);      // 3..18, 32, 33
void draw_bud_art(SpriteSet& s);      // 20..27
void draw_critter_art(SpriteSet& s);  // 19, 28..31, 34
void draw_scenery_art(SpriteSet& s);  // backdrop, stems, flower heads
Canvas corner_mark_art();             // the 25 x 16 "press a button" mark
std::string garden_file_text(const SpriteSet& s);
// Writes a canvas as an RGBA PNG, each pixel scale x scale.
bool write_canvas_png(const std::string& path, const Canvas& c, int scale = 1);
// Writes preview pictures next to the game directory's bmp/ when asked for.
void write_previews(const std::string& dir, const SpriteSet& s, const Canvas& mark);
