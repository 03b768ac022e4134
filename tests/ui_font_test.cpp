// The bitmap font, drawn from a fixture picture whose glyph cells are solid
// colours that name their style and glyph, so each screen cell can be read back.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "draw/draw.h"
#include "shell/shell.h"
#include "tests/support/test_screen.h"

namespace {

constexpr Uint8 MARK_R = 250, MARK_G = 250, MARK_B = 0;
constexpr int MARK_X = 316;

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};

Rgb glyph_colour(int style, int glyph) { return {10 + 5 * glyph, 100 + 10 * style, 7}; }
constexpr Rgb BLANK = {0, 0, 0};
constexpr Rgb MARK = {MARK_R, MARK_G, MARK_B};

Rgb pixel(SDL_Surface* s, int x, int y) {
  const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
  Uint32 v = 0;
  for (int i = 0; i < s->format->BytesPerPixel; ++i) v |= Uint32(p[i]) << (8 * i);
  Uint8 r, g, b;
  SDL_GetRGB(v, s->format, &r, &g, &b);
  return {r, g, b};
}

void fill(SDL_Surface* s, int x, int y, int w, int h, Rgb c) {
  SDL_Rect r = {Sint16(x), Sint16(y), Uint16(w), Uint16(h)};
  SDL_FillRect(s, &r, SDL_MapRGB(s->format, Uint8(c.r), Uint8(c.g), Uint8(c.b)));
}

// 328 pixels wide, as the real picture: the mark's over-wide source
// rectangle is clipped to 12 pixels.
SDL_Surface* make_fixture_font() {
  SDL_Surface* f = SDL_CreateRGBSurface(SDL_SWSURFACE, 328, 140, 24, 0xff, 0xff00, 0xff0000, 0);
  fill(f, 0, 0, 328, 140, {255, 85, 213});
  for (int s = 0; s < FONT_STYLE_COUNT; ++s) {
    const FontStyle& st = font_styles[s];
    for (int g = 0; g <= st.last_glyph + 1; ++g)
      fill(f, st.left + g * st.glyph_width, st.top, st.glyph_width, st.glyph_height, glyph_colour(s, g));
  }
  fill(f, MARK_X, 0, 12, 14, MARK);
  SDL_SetColorKey(f, SDL_SRCCOLORKEY, SDL_MapRGB(f->format, 255, 85, 213));
  return f;
}

class Font : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_NE(open_test_screen(), nullptr);
  }
  void SetUp() override {
    font_picture = make_fixture_font();
    SDL_FillRect(screen, nullptr, 0);
  }
  void TearDown() override { free_font(); }

  // The glyph drawn in each cell of a text drawn at (x, y): -1 for a blank
  // cell. The cell is read at its top-left and bottom-right pixels, one row up
  // from y where glyphs are drawn.
  std::vector<int> cells(int x, int y, int style, int n) {
    const FontStyle& st = font_styles[style];
    std::vector<int> out;
    for (int i = 0; i < n; ++i) {
      const int cx = x + i * st.glyph_width;
      const Rgb a = pixel(screen, cx, y - 1);
      const Rgb b = pixel(screen, cx + st.glyph_width - 1, y - 2 + st.glyph_height);
      EXPECT_EQ(a, b) << "cell " << i << " not one whole glyph";
      out.push_back(a == BLANK ? -1 : (a.r - 10) / 5);
      if (a != BLANK) {
        EXPECT_EQ(a.g, 100 + 10 * style) << "cell " << i << " from another style's row";
      }
    }
    return out;
  }
  bool any_mark() {
    for (int y = 0; y < 240; ++y)
      for (int x = 0; x < 320; ++x)
        if (pixel(screen, x, y) == MARK) return true;
    return false;
  }
};

TEST_F(Font, TextMapsCharactersToGlyphCells) {
  struct Case {
    const char* text;
    int style;
    std::vector<int> glyphs;
  };
  const Case cases[] = {
      {"12:05", 7, {1, 2, -1, 0, 5}},              // heads-up clock, digits-only row
      {"1A 2", 8, {1, -1, 10, 2}},                 // a letter has no place in a digits-only row
      {"AbZ.09 ", 0, {0, -1, 25, -1, 26, 35, 36}},  // lowercase and punctuation stay blank
      {"AbZ.09 ", 1, {0, -1, 25, -1, 26, 35, 36}},  // same places, the chosen row
      {"HI", 10, {7, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + std::string(" style ") + std::to_string(c.style));
    SDL_FillRect(screen, nullptr, 0);
    draw_text(screen, 108, 30, c.text, -1, c.style);
    EXPECT_EQ(cells(108, 30, c.style, int(c.glyphs.size())), c.glyphs);
    // Nothing above the row the glyphs occupy, nothing past the last cell.
    EXPECT_EQ(pixel(screen, 108, 28), BLANK);
    EXPECT_EQ(pixel(screen, 108 + font_styles[c.style].glyph_width * int(c.glyphs.size()), 29), BLANK);
  }
}

TEST_F(Font, HighlightLiesBehindTheMarkedGlyph) {
  // Style 10 at (50, 100), second character marked: the cell starts at x 58,
  // the 12x14 mark at (56, 97), the 8x11 glyph at (58, 99).
  draw_text(screen, 50, 100, "ABC", 1, 10);
  EXPECT_EQ(pixel(screen, 56, 97), MARK);
  EXPECT_EQ(pixel(screen, 67, 110), MARK);
  EXPECT_EQ(pixel(screen, 55, 97), BLANK);
  EXPECT_EQ(pixel(screen, 68, 110), BLANK);
  EXPECT_EQ(pixel(screen, 56, 111), BLANK);
  EXPECT_EQ(pixel(screen, 60, 104), glyph_colour(10, 1));  // glyph on top of the mark
  EXPECT_EQ(pixel(screen, 57, 104), MARK);                 // border left of the glyph
  EXPECT_EQ(pixel(screen, 60, 110), MARK);                 // one row below it
}

TEST_F(Font, NoMarkWithoutAMarkedGlyph) {
  const int highlights[] = {-1, 3, 100};
  for (int h : highlights) {
    SCOPED_TRACE(h);
    SDL_FillRect(screen, nullptr, 0);
    draw_text(screen, 50, 100, "ABC", h, 10);
    EXPECT_FALSE(any_mark());
    EXPECT_EQ(cells(50, 100, 10, 3), (std::vector<int>{0, 1, 2}));
  }
}

TEST_F(Font, MissingPictureDrawsNothing) {
  free_font();
  draw_text(screen, 10, 10, "ABC 12", 1, 0);
  EXPECT_EQ(font_picture, nullptr);
  EXPECT_EQ(pixel(screen, 10, 9), BLANK);
  EXPECT_FALSE(any_mark());
}

TEST_F(Font, LoadAndReloadKeyThePinkOut) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("ui_font_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir / "bmp");
  const std::filesystem::path old_cwd = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  // The loader tells formats by their content, so a BMP stands in for the PNG.
  ASSERT_EQ(SDL_SaveBMP(font_picture, "bmp/alpha.png"), 0);
  free_font();

  load_font();
  ASSERT_NE(font_picture, nullptr);
  draw_text(screen, 40, 40, "B", 0, 0);
  EXPECT_EQ(pixel(screen, 38, 37), MARK);
  EXPECT_EQ(pixel(screen, 40, 39), glyph_colour(0, 1));
  EXPECT_EQ(pixel(screen, 0, 50), BLANK);  // pink around the glyphs is not drawn
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x) ASSERT_NE(pixel(screen, x, y), (Rgb{255, 85, 213}));

  reload_font();
  ASSERT_NE(font_picture, nullptr);
  EXPECT_TRUE(font_picture->flags & SDL_SRCCOLORKEY);
  EXPECT_EQ(font_picture->format->colorkey, SDL_MapRGB(font_picture->format, 255, 85, 213));

  std::filesystem::remove(dir / "bmp/alpha.png");
  reload_font();  // the file has gone: no picture, and drawing stays safe
  EXPECT_EQ(font_picture, nullptr);
  draw_text(screen, 40, 60, "B", 0, 0);

  std::filesystem::current_path(old_cwd);
  std::filesystem::remove_all(dir);
}

}  // namespace
