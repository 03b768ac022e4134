// The generated font and full-screen pictures, as the game loads them.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>

namespace {

// One row of glyph cells: glyph g spans x from left + g*w to left + (g+1)*w, over rows top to top
// + h - 1.
struct Cells {
  int last_glyph, w, h, left, top;
};

// The rows the game cuts glyphs from, in style order.
constexpr Cells STYLES[] = {{35, 8, 8, 0, 0},  {35, 8, 8, 0, 10},  {10, 5, 8, 0, 128}, {35, 8, 11, 0, 20},
                             {35, 7, 10, 0, 31}, {35, 8, 11, 0, 41}, {35, 7, 10, 0, 53}, {10, 6, 7, 0, 119},
                             {10, 8, 9, 0, 109}, {35, 5, 7, 0, 64},  {35, 8, 11, 0, 72}};

struct Picture {
  SDL_Surface* s;
  // `s` stays null if the load fails, and the destructor frees only a non-null surface.
  explicit Picture(const std::string& name) : s(IMG_Load((std::string(BUZZ_GAME_DIR) + "/" + name).c_str())) {}
  ~Picture() {
    if (s) SDL_FreeSurface(s);
  }
  // Copies the pixel's BytesPerPixel bytes into a zeroed word and decodes it through the picture's
  // format; x and y must lie inside the picture.
  SDL_Color at(int x, int y) const {
    Uint32 raw = 0;
    const int bpp = s->format->BytesPerPixel;
    SDL_memcpy(&raw, static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * bpp, bpp);
    SDL_Color c{};
    SDL_GetRGB(raw, s->format, &c.r, &c.g, &c.b);
    return c;
  }
  bool key(int x, int y) const {
    const SDL_Color c = at(x, y);
    return c.r == 255 && c.g == 85 && c.b == 213;
  }
};

// Letter rows end with the space after glyph 35; digit rows hold it at 10.
int space_glyph(const Cells& c) { return c.last_glyph == 10 ? 10 : 36; }

// A pixel belongs to a style if it falls in that row up to and including its space cell. For
// example, style {35, 8, 11, 0, 20} covers x 0 to 295 (37 cells of 8) and y 20 to 30.
bool in_any_cell(int x, int y) {
  if (x >= 316 && y < 14) return true;  // the highlight mark
  for (const Cells& c : STYLES)
    if (y >= c.top && y < c.top + c.h && x >= c.left && x < c.left + (space_glyph(c) + 1) * c.w) return true;
  return false;
}

// Stops at the first pixel that isn't the key colour, so a cell counts as inked if even one pixel
// is painted.
bool cell_has_ink(const Picture& p, const Cells& c, int g) {
  for (int y = c.top; y < c.top + c.h; ++y)
    for (int x = c.left + g * c.w; x < c.left + (g + 1) * c.w; ++x)
      if (!p.key(x, y)) return true;
  return false;
}

// The font is checked three ways. Every pixel is either the key colour or inside some glyph cell
// or the mark. Each glyph before the space has ink and the space is blank. The 10 by 12 interior
// of the highlight mark holds no key pixel.
TEST(FontPicture, GlyphsSitInTheirCellsOnTheKeyColour) {
  Picture font("bmp/alpha.png");
  ASSERT_NE(font.s, nullptr) << IMG_GetError();
  EXPECT_EQ(font.s->w, 328);
  EXPECT_GE(font.s->h, 136);
  EXPECT_EQ(font.s->format->Amask, 0u) << "a colour-keyed picture must not carry alpha";
  for (int y = 0; y < font.s->h; ++y)
    for (int x = 0; x < font.s->w; ++x)
      ASSERT_TRUE(font.key(x, y) || in_any_cell(x, y)) << "paint outside the glyph cells at " << x << "," << y;
  for (size_t style = 0; style < std::size(STYLES); ++style) {
    const Cells& c = STYLES[style];
    for (int g = 0; g < space_glyph(c); ++g) EXPECT_TRUE(cell_has_ink(font, c, g)) << "style " << style << " glyph " << g;
    EXPECT_FALSE(cell_has_ink(font, c, space_glyph(c))) << "style " << style << ": the space must be blank";
  }
  for (int y = 1; y < 13; ++y)
    for (int x = 317; x < 327; ++x) EXPECT_FALSE(font.key(x, y)) << "mark hole at " << x << "," << y;
}

// Each full-screen picture must match the 320x240 screen without alpha. The 64x64 icon is the one
// that must carry an alpha mask.
TEST(FullScreenPictures, AreScreenSizedWithoutAlpha) {
  const char* names[] = {"brand", "zok",   "farewell", "tentry", "cover",    "foreword", "toc",
                         "page1", "page2", "page3",    "page4",  "page5", "backpage"};
  for (const char* n : names) {
    Picture p(std::string("bmp/") + n + ".png");
    ASSERT_NE(p.s, nullptr) << n << ": " << IMG_GetError();
    EXPECT_EQ(p.s->w, 320) << n;
    EXPECT_EQ(p.s->h, 240) << n;
    EXPECT_EQ(p.s->format->Amask, 0u) << n;
  }
  Picture icon("buzz.png");
  ASSERT_NE(icon.s, nullptr);
  EXPECT_EQ(icon.s->w, 64);
  EXPECT_EQ(icon.s->h, 64);
  EXPECT_NE(icon.s->format->Amask, 0u);
}

}  // namespace
