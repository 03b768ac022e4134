// The game's hand-drawn pixel faces, used to build the font picture and to
// letter the full-screen pictures.
#pragma once

#include <string>

#include "tools/text_paint.h"

struct SDL_Surface;

enum class Face {
  Regular,  // 5 by 7 capitals and digits
  Tall,     // the regular face stretched to 5 by 9
  Tiny,     // 4 by 5 capitals and digits
};

// How a text is painted: the face, a whole-pixel scale, the ink, and an
// optional outline ring and drop shadow (one pixel each, times `edge`).
struct Lettering {
  Face face = Face::Regular;
  int scale = 1;
  Rgb ink = Rgb(0, 0, 0);
  Rgb outline = Rgb();
  Rgb shadow = Rgb();
  int edge = 1;
  int spacing = 1;  // blank pixels between glyphs, before scaling
};

int face_width(Face f);
int face_height(Face f);
// True when the face has a glyph for the character (capitals, digits).
bool has_glyph(Face f, char ch);
// Whether pixel (x, y) of the character's glyph is inked. Unknown characters
// and the space are blank.
bool glyph_bit(Face f, char ch, int x, int y);

// Size in pixels of the painted glyph box (without outline or shadow).
int text_width(const Lettering& l, const std::string& text);
int text_height(const Lettering& l);
// Paints one character with its glyph's top-left at (x, y).
void paint_char(SDL_Surface* s, int x, int y, char ch, const Lettering& l);
// Paints a line of text; the advance is the glyph width plus the spacing.
void paint_text(SDL_Surface* s, int x, int y, const std::string& text, const Lettering& l);
// Paints it centred on x.
void paint_text_centred(SDL_Surface* s, int cx, int y, const std::string& text, const Lettering& l);
