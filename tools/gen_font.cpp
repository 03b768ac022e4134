// The font picture bmp/alpha.png: one row of glyph cells per text style, on
// the colour key, plus the name entry's highlight mark in the top right.
#include <SDL.h>

#include <cstdio>
#include <string>

#include "tools/gen.h"
#include "world/numbers.h"
#include "tools/text_font.h"
#include "tools/text_paint.h"

namespace {

constexpr int PICTURE_WIDTH = 328;
constexpr int PICTURE_HEIGHT = 136;
constexpr Rgb KEY(255, 85, 213);

struct StyleRow {
  int last_glyph, glyph_width, glyph_height, left, top;
  Lettering look;
};

Lettering look(Face face, Rgb ink, Rgb outline, Rgb shadow) {
  Lettering l;
  l.face = face;
  l.ink = ink;
  l.outline = outline;
  l.shadow = shadow;
  return l;
}

const Rgb NONE;
const Rgb WHITE(250, 250, 250);
const Rgb INK(14, 22, 40);

// Rows in style order; the cell sizes and places are what the game reads.
const StyleRow STYLES[] = {
    {35, 8, 8, 0, 0, look(Face::Regular, WHITE, NONE, Rgb(70, 70, 90))},             // menu items
    {35, 8, 8, 0, 10, look(Face::Regular, Rgb(255, 214, 40), NONE, Rgb(150, 70, 0))},  // chosen item
    {10, 5, 8, 0, 128, look(Face::Tiny, WHITE, NONE, INK)},
    {35, 8, 11, 0, 20, look(Face::Tall, WHITE, INK, NONE)},
    {35, 7, 10, 0, 31, look(Face::Tall, Rgb(255, 220, 60), NONE, Rgb(110, 60, 10))},
    {35, 8, 11, 0, 41, look(Face::Tall, Rgb(255, 200, 30), Rgb(60, 30, 0), NONE)},
    {35, 7, 10, 0, 53, look(Face::Tall, WHITE, NONE, Rgb(30, 60, 140))},
    {10, 6, 7, 0, 119, look(Face::Tiny, Rgb(255, 250, 215), INK, NONE)},              // heads-up line
    {10, 8, 9, 0, 109, look(Face::Regular, Rgb(255, 236, 40), Rgb(70, 30, 0), NONE)},  // bud values
    {35, 5, 7, 0, 64, look(Face::Tiny, Rgb(40, 28, 80), NONE, NONE)},                 // top-ten lines
    {35, 8, 11, 0, 72, look(Face::Tall, Rgb(16, 28, 96), NONE, Rgb(255, 255, 255))},   // results, name entry
};
static_assert(sizeof STYLES / sizeof STYLES[0] == FONT_STYLE_COUNT);

char glyph_char(const StyleRow& row, int g) {
  if (row.last_glyph == 10) return g < 10 ? static_cast<char>('0' + g) : ' ';
  if (g < 26) return static_cast<char>('A' + g);
  return g < 36 ? static_cast<char>('0' + g - 26) : ' ';
}

// The glyph box with its outline or shadow, placed in the middle of the cell
// (rounding toward the top, which the game draws one row high anyway).
void paint_row(SDL_Surface* pic, const StyleRow& row) {
  const Lettering& l = row.look;
  const int ring = l.outline.none() ? 0 : l.edge;
  const int drop = l.shadow.none() ? 0 : l.edge;
  const int drawn_w = face_width(l.face) + 2 * ring + drop;
  const int drawn_h = face_height(l.face) + 2 * ring + drop;
  const int ox = (row.glyph_width - drawn_w) / 2 + ring;
  const int oy = (row.glyph_height - drawn_h + 1) / 2 + ring;
  const int space = row.last_glyph == 10 ? 10 : 36;
  for (int g = 0; g < space; ++g)
    paint_char(pic, row.left + g * row.glyph_width + ox, row.top + oy, glyph_char(row, g), l);
}

// The name entry's cursor: a bright rounded block the glyph sits on.
void paint_mark(SDL_Surface* pic) {
  fill_rect(pic, 316, 0, 12, 14, KEY);
  fill_round_rect(pic, 316, 0, 12, 14, 3, Rgb(200, 130, 0));
  fill_round_rect(pic, 317, 1, 10, 12, 2, Rgb(255, 226, 60));
  fill_rect(pic, 319, 2, 6, 1, Rgb(255, 248, 170));
}

}  // namespace

bool gen_font(const std::string& dir) {
  SDL_Surface* pic = new_rgba_surface(PICTURE_WIDTH, PICTURE_HEIGHT);
  if (!pic) return false;
  fill_rect(pic, 0, 0, PICTURE_WIDTH, PICTURE_HEIGHT, KEY);
  for (const StyleRow& row : STYLES) paint_row(pic, row);
  paint_mark(pic);
  const bool ok = write_png(dir + "/bmp/alpha.png", pic, false);
  SDL_FreeSurface(pic);
  return ok;
}
