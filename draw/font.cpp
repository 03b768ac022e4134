// The bitmap font: every text on the screen is cut from rows of fixed-width
// glyphs in one picture, one row per style.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>

#include "draw/draw.h"
#include "draw/sheet_blit.h"
#include "draw/draw.h"

SDL_Surface* font_picture = nullptr;

const FontStyle font_styles[FONT_STYLE_COUNT] = {
    // last_glyph, glyph_width, glyph_height, left, top
    {35, 8, 8, 0, 0},     // menu items and legend
    {35, 8, 8, 0, 10},    // the chosen menu item
    {10, 5, 8, 0, 128},
    {35, 8, 11, 0, 20},
    {35, 7, 10, 0, 31},
    {35, 8, 11, 0, 41},
    {35, 7, 10, 0, 53},
    {10, 6, 7, 0, 119},   // heads-up line
    {10, 8, 9, 0, 109},   // value labels over buds
    {35, 5, 7, 0, 64},    // top-ten lines
    {35, 8, 11, 0, 72},   // results screen and name entry
};

namespace {

constexpr const char* FONT_PATH = "bmp/alpha.png";
constexpr int DIGITS_ONLY = 10;   // last_glyph of a row holding 0..9 and the space
constexpr int LETTER_ROW_SPACE = 36;
constexpr int DIGIT_OFFSET = 26;  // letters come first in a full row

// The cursor mark sits to the right of the rows; the blit clips the
// over-wide rectangle to the picture's edge.
constexpr SDL_Rect MARK_RECT = {316, 0, 328, 14};

// Glyph number in a full row, or -1 for a character without a glyph.
int glyph_of(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= '0' && c <= '9') return DIGIT_OFFSET + (c - '0');
  if (c == ' ') return LETTER_ROW_SPACE;
  return -1;
}

void load_font_picture() {
  font_picture = load_picture(FONT_PATH);
  if (font_picture == nullptr) {
    std::fprintf(stderr, "IMG_Load error: %s\n", SDL_GetError());
    return;
  }
  SDL_SetColorKey(font_picture, SDL_SRCCOLORKEY, SDL_MapRGB(font_picture->format, 255, 85, 213));
}

void blit_or_reload(SDL_Rect src, SDL_Surface* target, int x, int y) {
  SDL_Rect dst = {static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
  if (blit_surface(font_picture, &src, target, &dst) < 0) reload_font();
}

}  // namespace

void load_font() { load_font_picture(); }

void free_font() {
  if (font_picture == nullptr) return;
  SDL_FreeSurface(font_picture);
  font_picture = nullptr;
}

void reload_font() {
  free_font();
  load_font_picture();
}

void glyph_rect(uint16_t glyph, int style, SDL_Rect* rect) {
  const FontStyle& s = font_styles[style];
  rect->x = static_cast<Sint16>(s.left + glyph * s.glyph_width);
  rect->y = s.top;
  rect->w = static_cast<Uint16>(s.glyph_width);
  rect->h = static_cast<Uint16>(s.glyph_height);
}

// A missing font picture (the load failed, or a reload after a failed blit
// did) leaves the text undrawn rather than blitting from nothing. A letter in
// a digits-only style has no place in that row and leaves its cell blank.
void draw_text(SDL_Surface* target, int x, int y, const char* text, int highlight, int style) {
  if (target == nullptr || text == nullptr || style < 0 || style >= FONT_STYLE_COUNT) return;
  const FontStyle& s = font_styles[style];
  const int n = static_cast<int>(std::strlen(text));
  for (int i = 0; i < n && font_picture != nullptr; ++i) {
    int glyph = glyph_of(text[i]);
    if (glyph < 0) continue;
    const int cell_x = x + s.glyph_width * i;
    if (i == highlight) blit_or_reload(MARK_RECT, target, cell_x - 2, y - 3);
    if (s.last_glyph == DIGITS_ONLY) glyph -= DIGIT_OFFSET;
    if (glyph < 0 || font_picture == nullptr) continue;
    SDL_Rect src;
    glyph_rect(static_cast<uint16_t>(glyph), style, &src);
    blit_or_reload(src, target, cell_x, y - 1);
  }
}
