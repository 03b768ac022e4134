// The fast sheet blit against SDL_BlitSurface, pixel for pixel: every alpha
// over a spread of source and screen values, the clipping cases, and the
// pairs of surfaces it must leave to SDL.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "draw/draw.h"
#include "draw/sheet_blit.h"

namespace {

// A sheet as SDL_image loads a PNG: bytes R, G, B, A.
SDL_Surface* make_sheet(int w, int h) {
  const Uint32 r = SDL_BYTEORDER == SDL_LIL_ENDIAN ? 0x000000FF : 0xFF000000;
  const Uint32 g = SDL_BYTEORDER == SDL_LIL_ENDIAN ? 0x0000FF00 : 0x00FF0000;
  const Uint32 b = SDL_BYTEORDER == SDL_LIL_ENDIAN ? 0x00FF0000 : 0x0000FF00;
  const Uint32 a = SDL_BYTEORDER == SDL_LIL_ENDIAN ? 0xFF000000 : 0x000000FF;
  SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, r, g, b, a);
  SDL_SetAlpha(s, SDL_SRCALPHA, 255);
  return s;
}

SDL_Surface* make_screen(int w, int h, bool red_high) {
  return red_high ? SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 24, 0xFF0000, 0xFF00, 0xFF, 0)
                  : SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 24, 0xFF, 0xFF00, 0xFF0000, 0);
}

Uint8* at(SDL_Surface* s, int x, int y) { return static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel; }

void put_rgba(SDL_Surface* s, int x, int y, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
  const Uint32 v = SDL_MapRGBA(s->format, r, g, b, a);
  std::memcpy(at(s, x, y), &v, 4);
}

SDL_Surface* copy_of(SDL_Surface* s) {
  SDL_Surface* c = SDL_CreateRGBSurface(SDL_SWSURFACE, s->w, s->h, 24, s->format->Rmask, s->format->Gmask, s->format->Bmask, 0);
  for (int y = 0; y < s->h; ++y) std::memcpy(at(c, 0, y), at(s, 0, y), static_cast<size_t>(s->w) * 3);
  return c;
}

// Rows whose bytes differ, for a readable failure.
int differing_rows(SDL_Surface* a, SDL_Surface* b) {
  int rows = 0;
  for (int y = 0; y < a->h; ++y) rows += std::memcmp(at(a, 0, y), at(b, 0, y), static_cast<size_t>(a->w) * 3) != 0;
  return rows;
}

// Blits the same rectangles both ways onto copies of `screen` and checks the
// pixels, the result and the written-back destination rectangle agree.
void expect_same_as_sdl(SDL_Surface* sheet, const SDL_Rect* src, SDL_Surface* screen, const SDL_Rect* dst) {
  SDL_Surface* by_sdl = copy_of(screen);
  SDL_Surface* own = copy_of(screen);
  SDL_SetClipRect(by_sdl, &screen->clip_rect);
  SDL_SetClipRect(own, &screen->clip_rect);
  SDL_Rect s1 = src ? *src : SDL_Rect{}, s2 = s1, d1 = dst ? *dst : SDL_Rect{}, d2 = d1;
  const int r1 = SDL_BlitSurface(sheet, src ? &s1 : nullptr, by_sdl, dst ? &d1 : nullptr);
  const int r2 = blit_surface(sheet, src ? &s2 : nullptr, own, dst ? &d2 : nullptr);
  EXPECT_EQ(r1, r2);
  EXPECT_EQ(differing_rows(by_sdl, own), 0);
  EXPECT_EQ(d1.x, d2.x);
  EXPECT_EQ(d1.y, d2.y);
  EXPECT_EQ(d1.w, d2.w);
  EXPECT_EQ(d1.h, d2.h);
  SDL_FreeSurface(by_sdl);
  SDL_FreeSurface(own);
}

// Each comparison runs four ways: the eight/four path on and off, each with
// the sheet as it is and prepared (its copy in the screen's order and runs).
struct Mode {
  bool vector, prepared;
  const char* name;
};
constexpr Mode MODES[] = {{true, false, "four at a time"}, {false, false, "plain"},
                          {true, true, "prepared, four at a time"}, {false, true, "prepared, plain"}};

void use_mode(const Mode& m, SDL_Surface* sheet) {
  sheet_blit_vector(m.vector);
  if (m.prepared) sheet_blit_prepare(sheet);
  else sheet_blit_forget(sheet);
}

class SheetBlit : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError(); }
  void TearDown() override {
    sheet_blit_enable(true);
    sheet_blit_vector(true);
  }
};

// Column = alpha, row = source value; each channel of the screen holds its own
// background value, so six screens cover eighteen backgrounds.
TEST_F(SheetBlit, BlendsEveryAlphaLikeSdl) {
  SDL_Surface* sheet = make_sheet(256, 256);
  for (int y = 0; y < 256; ++y)
    for (int a = 0; a < 256; ++a) put_rgba(sheet, a, y, Uint8(y), Uint8(255 - y), Uint8(y * 7), Uint8(a));
  const Uint8 backgrounds[6][3] = {{0, 255, 128}, {1, 254, 127}, {2, 100, 200}, {17, 33, 65}, {250, 5, 129}, {77, 190, 222}};
  for (const Mode& m : MODES)
    for (bool red_high : {true, false})
      for (const auto& bg : backgrounds) {
        SCOPED_TRACE(testing::Message() << m.name << ", red high " << red_high);
        use_mode(m, sheet);
        SDL_Surface* screen = make_screen(256, 256, red_high);
        SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, bg[0], bg[1], bg[2]));
        ASSERT_TRUE(sheet_blit_handles(sheet, screen));
        SDL_Rect d = {0, 0, 0, 0};
        expect_same_as_sdl(sheet, nullptr, screen, &d);
        SDL_FreeSurface(screen);
      }
  sheet_blit_forget(sheet);
  SDL_FreeSurface(sheet);
}

TEST_F(SheetBlit, ClipsLikeSdl) {
  SDL_Surface* sheet = make_sheet(40, 30);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) {
      // Opaque and clear stretches of odd lengths between blended pixels.
      const int band = (x + y) % 13;
      const Uint8 a = band < 5 ? 255 : band < 8 ? 0 : Uint8((x * 37 + y * 11) & 255);
      put_rgba(sheet, x, y, Uint8(x * 6), Uint8(y * 8), Uint8(x ^ y), a);
    }
  SDL_Surface* screen = make_screen(64, 48, true);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) std::memset(at(screen, x, y), (x * 5 + y * 3) & 255, 3);
  struct Case {
    const char* what;
    SDL_Rect src, dst;
    bool whole_sheet = false;
    bool no_dst = false;
    SDL_Rect clip = {0, 0, 64, 48};
  };
  const Case cases[] = {
      {"inside", {4, 3, 20, 10}, {10, 12, 0, 0}},
      {"inside, from an odd column", {3, 1, 21, 17}, {11, 2, 0, 0}},
      {"past the left and top edges", {0, 0, 40, 30}, {-7, -5, 0, 0}},
      {"past the right and bottom edges", {0, 0, 40, 30}, {50, 40, 0, 0}},
      {"wholly left of the screen", {0, 0, 40, 30}, {-40, 5, 0, 0}},
      {"wholly below the screen", {0, 0, 40, 30}, {5, 48, 0, 0}},
      {"source starting left of the sheet", {-6, -4, 20, 20}, {10, 10, 0, 0}},
      {"source reaching past the sheet", {30, 25, 20, 20}, {3, 3, 0, 0}},
      {"source wholly outside the sheet", {45, 0, 10, 10}, {3, 3, 0, 0}},
      {"empty source", {5, 5, 0, 7}, {3, 3, 0, 0}},
      {"one column", {12, 0, 1, 30}, {63, -2, 0, 0}},
      {"whole sheet, no source rectangle", {}, {12, 9, 0, 0}, true},
      {"no destination rectangle", {2, 2, 30, 20}, {}, false, true},
      {"smaller clip rectangle", {0, 0, 40, 30}, {5, 5, 0, 0}, false, false, {10, 8, 20, 15}},
      {"outside a smaller clip rectangle", {0, 0, 10, 10}, {40, 30, 0, 0}, false, false, {10, 8, 20, 15}},
  };
  for (const Mode& m : MODES) {
    use_mode(m, sheet);
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.what << ", " << m.name);
      SDL_SetClipRect(screen, &c.clip);
      expect_same_as_sdl(sheet, c.whole_sheet ? nullptr : &c.src, screen, c.no_dst ? nullptr : &c.dst);
    }
  }
  sheet_blit_forget(sheet);
  SDL_FreeSurface(screen);
  SDL_FreeSurface(sheet);
}

// Row y holds clear and opaque runs of every length up to 13 between partly
// clear pixels, starting at column y % 4, so runs meet the four-pixel steps at
// every offset; blitted from every start column 0..4.
TEST_F(SheetBlit, RunsOfEveryLengthLikeSdl) {
  SDL_Surface* sheet = make_sheet(120, 16);
  for (int y = 0; y < 16; ++y) {
    int x = 0;
    for (int len = 1; x < 120; ++len) {
      const Uint8 a = (len + y) % 2 ? 255 : 0;
      for (int i = 0; i < len % 14 && x < 120; ++i, ++x) put_rgba(sheet, x, y, Uint8(x * 3), Uint8(y * 9 + x), Uint8(200 - x), a);
      if (x < 120) put_rgba(sheet, x, y, Uint8(x), Uint8(y), 9, Uint8(40 + x)), ++x;
      if (y % 4 == len % 4 && x < 120) put_rgba(sheet, x, y, 1, 2, 3, a), ++x;
    }
  }
  SDL_Surface* screen = make_screen(130, 20, true);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 130; ++x) std::memset(at(screen, x, y), (x * 11 + y * 7) & 255, 3);
  for (const Mode& m : MODES) {
    use_mode(m, sheet);
    for (Sint16 from = 0; from <= 4; ++from)
      for (int cut : {0, 1, 5, 17}) {
        SCOPED_TRACE(testing::Message() << "from column " << from << ", " << cut << " cut off the end, " << m.name);
        const SDL_Rect src = {from, 0, Uint16(120 - from - cut), 16}, dst = {Sint16(3 + from), 2, 0, 0};
        expect_same_as_sdl(sheet, &src, screen, &dst);
      }
  }
  sheet_blit_forget(sheet);
  SDL_FreeSurface(screen);
  SDL_FreeSurface(sheet);
}

// The font: a 3-byte picture with a colour key, onto either byte order.
// Pixels one step from the key in a single channel must still be drawn.
TEST_F(SheetBlit, ColourKeyedPictureLikeSdl) {
  for (bool red_high : {true, false}) {
    SDL_Surface* font = make_screen(40, 24, red_high);
    const Uint32 key = SDL_MapRGB(font->format, 255, 85, 213);
    const Uint8 near[4][3] = {{254, 85, 213}, {255, 86, 213}, {255, 85, 212}, {0, 0, 0}};
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 40; ++x) {
        const int kind = (x * 3 + y) % 7;
        const Uint32 v = kind < 3 ? key : kind == 6 ? SDL_MapRGB(font->format, Uint8(x * 6), Uint8(y * 10), Uint8(x ^ y))
                                                    : SDL_MapRGB(font->format, near[kind - 3][0], near[kind - 3][1], near[kind - 3][2]);
        std::memcpy(at(font, x, y), &v, 3);
      }
    SDL_SetColorKey(font, SDL_SRCCOLORKEY, key);
    for (bool screen_red_high : {true, false}) {
      SCOPED_TRACE(testing::Message() << "font red high " << red_high << ", screen red high " << screen_red_high);
      SDL_Surface* screen = make_screen(48, 32, screen_red_high);
      for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 48; ++x) std::memset(at(screen, x, y), (x * 5 + y * 9) & 255, 3);
      EXPECT_TRUE(sheet_blit_handles(font, screen));
      const SDL_Rect glyphs[][2] = {{{0, 0, 40, 24}, {4, 4, 0, 0}},   {{8, 10, 6, 7}, {-3, 30, 0, 0}},
                                    {{36, 0, 12, 14}, {40, -2, 0, 0}}, {{5, 5, 9, 9}, {48, 0, 0, 0}}};
      for (const auto& g : glyphs) expect_same_as_sdl(font, &g[0], screen, &g[1]);
      SDL_FreeSurface(screen);
    }
    SDL_FreeSurface(font);
  }
}

// A prepared sheet is drawn from its copy, onto a screen of either byte order
// and back; forgotten, changed and prepared again, it is drawn as it is now.
// A sheet with surface alpha or a colour key set after preparing goes to SDL
// as before.
TEST_F(SheetBlit, PreparedSheetFollowsForgetAndFlags) {
  SDL_Surface* sheet = make_sheet(24, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 24; ++x) put_rgba(sheet, x, y, Uint8(x * 9), Uint8(y * 30), 77, x < 12 ? 255 : Uint8(x * 10));
  SDL_Surface* screen = make_screen(32, 16, false);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 32; ++x) std::memset(at(screen, x, y), (x * 13 + y * 5) & 255, 3);
  SDL_Surface* other_order = make_screen(32, 16, true);
  SDL_BlitSurface(screen, nullptr, other_order, nullptr);
  const SDL_Rect src = {0, 0, 24, 8}, dst = {3, 4, 0, 0};
  sheet_blit_prepare(sheet);
  for (SDL_Surface* s : {screen, other_order, screen}) expect_same_as_sdl(sheet, &src, s, &dst);
  SDL_FreeSurface(other_order);
  sheet_blit_forget(sheet);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 24; ++x) put_rgba(sheet, x, y, 200, Uint8(x), Uint8(y), x % 3 ? 255 : 0);
  sheet_blit_prepare(sheet);
  expect_same_as_sdl(sheet, &src, screen, &dst);
  SDL_SetAlpha(sheet, SDL_SRCALPHA, 100);
  expect_same_as_sdl(sheet, &src, screen, &dst);
  sheet_blit_forget(sheet);
  SDL_FreeSurface(screen);
  SDL_FreeSurface(sheet);
}

// The mirrored blit in one pass against SDL_BlitSurface column by column.
TEST_F(SheetBlit, MirroredLikeSdlColumnByColumn) {
  SDL_Surface* sheet = make_sheet(40, 30);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) {
      const int band = (x * 2 + y) % 11;
      put_rgba(sheet, x, y, Uint8(x * 6), Uint8(y * 8), Uint8(x ^ y), band < 4 ? 255 : band < 7 ? 0 : Uint8(x * 29 + y));
    }
  SDL_Surface* screen = make_screen(64, 48, true);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) std::memset(at(screen, x, y), (x * 5 + y * 3) & 255, 3);
  struct Case {
    const char* what;
    SDL_Rect src, dst;
    SDL_Rect clip = {0, 0, 64, 48};
  };
  const Case cases[] = {
      {"inside", {3, 2, 30, 20}, {10, 12, 0, 0}},
      {"past the left and top edges", {0, 0, 40, 30}, {-12, -5, 0, 0}},
      {"past the right and bottom edges", {0, 0, 40, 30}, {40, 30, 0, 0}},
      {"source reaching past the sheet", {25, 20, 30, 20}, {3, 3, 0, 0}},
      {"source starting left of the sheet", {-8, -3, 20, 20}, {5, 5, 0, 0}},
      {"wholly off the screen", {0, 0, 40, 30}, {70, 5, 0, 0}},
      {"smaller clip rectangle", {0, 0, 40, 30}, {5, 5, 0, 0}, {12, 9, 21, 14}},
  };
  SDL_Surface* by_sdl = copy_of(screen);
  SDL_Surface* own = copy_of(screen);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SDL_SetClipRect(by_sdl, &c.clip);
    SDL_SetClipRect(own, &c.clip);
    for (int col = c.src.w - 1; col >= 0; --col) {
      SDL_Rect s = {Sint16(c.src.x + col), c.src.y, 1, c.src.h}, d = {Sint16(c.dst.x + c.src.w - col), c.dst.y, 1, c.src.h};
      SDL_BlitSurface(sheet, &s, by_sdl, &d);
    }
    EXPECT_EQ(blit_mirrored(sheet, &c.src, own, &c.dst), 0);
    EXPECT_EQ(differing_rows(by_sdl, own), 0);
  }
  SDL_FreeSurface(by_sdl);
  SDL_FreeSurface(own);
  SDL_FreeSurface(screen);
  SDL_FreeSurface(sheet);
}

// A colour key, a surface alpha, a cleared alpha flag or a 4-byte screen may
// change what SDL does: whichever path takes them, the pixels are SDL's.
TEST_F(SheetBlit, OtherSurfacesStillMatchSdl) {
  SDL_Surface* screen = make_screen(32, 32, true);
  SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 90, 160, 30));
  auto sheet_with = [](auto setting) {
    SDL_Surface* s = make_sheet(16, 16);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) put_rgba(s, x, y, Uint8(x * 16), Uint8(y * 16), 0, Uint8(x * 17 + y));
    setting(s);
    return s;
  };
  SDL_Surface* sheets[] = {
      sheet_with([](SDL_Surface*) {}),
      sheet_with([](SDL_Surface* s) { SDL_SetColorKey(s, SDL_SRCCOLORKEY, SDL_MapRGBA(s->format, 0, 0, 0, 0)); }),
      sheet_with([](SDL_Surface* s) { SDL_SetAlpha(s, SDL_SRCALPHA, 128); }),
      sheet_with([](SDL_Surface* s) { SDL_SetAlpha(s, 0, 255); }),
  };
  const SDL_Rect src = {2, 2, 12, 12}, dst = {5, 7, 0, 0};
  for (SDL_Surface* s : sheets) {
    expect_same_as_sdl(s, &src, screen, &dst);
    SDL_FreeSurface(s);
  }
  SDL_Surface* wide_screen = SDL_CreateRGBSurface(SDL_SWSURFACE, 32, 32, 32, 0xFF0000, 0xFF00, 0xFF, 0);
  SDL_Surface* sheet = make_sheet(8, 8);
  EXPECT_TRUE(sheet_blit_handles(sheet, screen));
  EXPECT_FALSE(sheet_blit_handles(sheet, wide_screen));
  EXPECT_FALSE(sheet_blit_handles(nullptr, screen));
  sheet_blit_enable(false);
  EXPECT_FALSE(sheet_blit_handles(sheet, screen));
  SDL_FreeSurface(sheet);
  SDL_FreeSurface(wide_screen);
  SDL_FreeSurface(screen);
}

}  // namespace
