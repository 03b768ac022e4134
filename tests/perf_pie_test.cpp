// The stack-built pie against SDL_gfx's own filled pie, pixel for pixel.
#include <SDL.h>
#include <SDL_gfxPrimitives.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "draw/pie.h"

namespace {

// Builds a 160×120, 24-bit test screen with red in the high or the low byte, and fills the first
// w*3 bytes of each row with x*7 + y*13 (mod 256), so neighbouring bytes differ and a blend that
// reads the wrong byte or channel shows up.
SDL_Surface* patterned_screen(bool red_high = true) {
  SDL_Surface* s = red_high ? SDL_CreateRGBSurface(SDL_SWSURFACE, 160, 120, 24, 0xFF0000, 0xFF00, 0xFF, 0)
                            : SDL_CreateRGBSurface(SDL_SWSURFACE, 160, 120, 24, 0xFF, 0xFF00, 0xFF0000, 0);
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w * 3; ++x) static_cast<Uint8*>(s->pixels)[y * s->pitch + x] = static_cast<Uint8>(x * 7 + y * 13);
  return s;
}

// Compares pitch*h bytes, row padding included, so both surfaces must share pitch and height, as
// two patterned_screen calls with the same byte order do.
bool same(const SDL_Surface* a, const SDL_Surface* b) {
  return std::memcmp(a->pixels, b->pixels, static_cast<size_t>(a->pitch) * a->h) == 0;
}

// One pie case; colour is SDL_gfx's 0xRRGGBBAA, alpha in the low byte.
struct Pie {
  const char* what;
  int16_t x, y, rad, start, end;
  uint32_t colour;
};

TEST(Pie, SamePixelsAsSdlGfx) {
  const Pie pies[] = {
      {"the bee's white wing", 80, 60, 72, 130, 211, 0xFFFFFF40},
      {"the bee's blue wing", 80, 60, 72, 150, 170, 0x0000FF30},
      {"opaque", 80, 60, 40, 0, 90, 0x11AA33FF},
      {"start past end wraps round", 80, 60, 50, 300, 40, 0xFF000080},
      {"start equal to end is a line", 80, 60, 30, 45, 45, 0xFFFFFFFF},
      {"angles beyond a turn", 80, 60, 30, 400, 700, 0x00FF00A0},
      {"negative angles", 80, 60, 30, -90, -10, 0x0000FFC0},
      {"radius 0 is a pixel", 80, 60, 0, 0, 90, 0xFF00FFFF},
      {"negative radius", 80, 60, -5, 0, 90, 0xFF00FFFF},
      {"tiny", 80, 60, 1, 10, 350, 0xFFFF0080},
      {"over the top left corner", 5, -20, 72, 0, 200, 0xFFFFFF40},
      {"over the bottom right corner", 150, 115, 72, 180, 300, 0x80808080},
      {"wholly off the screen", -100, 60, 72, 130, 211, 0xFFFFFF40},
      {"half a turn from the right", 159, 60, 90, 90, 270, 0x123456C8},
  };
  for (const Pie& p : pies) {
    SCOPED_TRACE(p.what);
    {
      SDL_Surface* s = patterned_screen();
      // The match check runs on a fresh screen for every case, and a failure stops the whole test,
      // since the comparisons after it would mean nothing.
      ASSERT_TRUE(filled_polygon_handles(s)) << "the own fill was not found to match this SDL_gfx";
      SDL_FreeSurface(s);
    }
    SDL_Surface* by_gfx = patterned_screen();
    SDL_Surface* own = patterned_screen();
    // The return codes are compared as well as the pixels, so a case one side rejects, such as a
    // negative radius, must be handled the same way by the other.
    EXPECT_EQ(filledPieColor(by_gfx, p.x, p.y, p.rad, p.start, p.end, p.colour),
              filled_pie(own, p.x, p.y, p.rad, p.start, p.end, p.colour));
    EXPECT_TRUE(same(by_gfx, own));
    SDL_FreeSurface(by_gfx);
    SDL_FreeSurface(own);
  }
}

// Every wing position the bee cycles through, at every row offset a short
// sweep of centres gives, including the clip against the screen's edges.
TEST(Pie, WingSweepMatches) {
  SDL_Surface* by_gfx = patterned_screen();
  SDL_Surface* own = patterned_screen();
  // The wings start at 130, 150, 170 and 190 degrees, and the centres at x = -40, -3, 34, … 182
  // with y = x/2 - 10 (for example -40 gives -30). All 28 pies land on the same two screens, so
  // later ones blend over earlier ones before the single comparison.
  for (int16_t wing = 130; wing <= 200; wing += 20)
    for (int16_t cx = -40; cx <= 200; cx += 37) {
      const int16_t cy = static_cast<int16_t>(cx / 2 - 10);
      filledPieColor(by_gfx, cx, cy, 72, wing, static_cast<int16_t>(wing + 20), 0x0000FF30);
      filled_pie(own, cx, cy, 72, wing, static_cast<int16_t>(wing + 20), 0x0000FF30);
    }
  EXPECT_TRUE(same(by_gfx, own));
  SDL_FreeSurface(by_gfx);
  SDL_FreeSurface(own);
}

// A clip rectangle inside the screen, on both byte orders.
TEST(Pie, ClippedPiesMatch) {
  // The clip covers x 20..109 and y 15..84.
  const SDL_Rect clip = {20, 15, 90, 70};
  for (bool red_high : {true, false}) {
    SDL_Surface* by_gfx = patterned_screen(red_high);
    SDL_Surface* own = patterned_screen(red_high);
    SDL_SetClipRect(by_gfx, &clip);
    SDL_SetClipRect(own, &clip);
    // Eight 100-degree pies with moving centres, from (10,100) at start 0 to (115,37) at start
    // 315, so they cross different sides of the clip.
    for (int16_t start = 0; start < 360; start += 45) {
      const int16_t cx = static_cast<int16_t>(10 + start / 3), cy = static_cast<int16_t>(100 - start / 5);
      EXPECT_EQ(filledPieColor(by_gfx, cx, cy, 60, start, static_cast<int16_t>(start + 100), 0xC0408077),
                filled_pie(own, cx, cy, 60, start, static_cast<int16_t>(start + 100), 0xC0408077));
    }
    EXPECT_TRUE(same(by_gfx, own)) << "red_high " << red_high;
    SDL_FreeSurface(by_gfx);
    SDL_FreeSurface(own);
  }
}

struct Polygon {
  const char* what;
  std::vector<int16_t> x, y;
};

// Outlines that stress the scan rule: level edges, crossing edges, a
// concave notch, a zero-height outline, ends of spans at half pixels, and
// more vertices than a pie has.
std::vector<Polygon> polygons() {
  std::vector<Polygon> list = {
      {"triangle", {10, 90, 40}, {10, 30, 100}},
      {"level top and bottom", {20, 120, 120, 20}, {20, 20, 80, 80}},
      {"bow tie", {10, 150, 10, 150}, {10, 100, 100, 10}},
      {"notched", {10, 80, 150, 150, 80, 10}, {10, 50, 10, 110, 60, 110}},
      {"zero height", {5, 60, 150}, {40, 40, 40}},
      {"one column", {50, 50, 50}, {5, 60, 110}},
      {"half-pixel ends", {0, 1, 3, 2}, {0, 2, 1, 5}},
      {"off the top left", {-60, 70, -10}, {-30, 20, 90}},
      {"beyond every edge", {-100, 300, 300, -100}, {-50, -50, 200, 200}},
  };
  // A fixed seed gives the same random outlines on each run with the same rand; n is 3..16, x is
  // -40..199 and y is -30..149, so some cross every edge of the screen.
  std::srand(4242);
  for (int k = 0; k < 60; ++k) {
    Polygon p{"random", {}, {}};
    const int n = 3 + std::rand() % 14;
    for (int i = 0; i < n; ++i) {
      p.x.push_back(static_cast<int16_t>(std::rand() % 240 - 40));
      p.y.push_back(static_cast<int16_t>(std::rand() % 180 - 30));
    }
    list.push_back(p);
  }
  return list;
}

TEST(Pie, PolygonsMatchSdlGfx) {
  // The alphas 0x40, 0x30, 0xFF, 0x01, 0xFE and 0x00 cover the blend's ends as well as the wing's
  // values.
  const uint32_t colours[] = {0xFFFFFF40, 0x0000FF30, 0x11AA33FF, 0x80FF0001, 0x336699FE, 0xFFFFFF00};
  int k = 0;
  for (const Polygon& p : polygons())
    for (bool red_high : {true, false}) {
      // k goes up once per outline and byte order, so the colours cycle across both byte orders.
      const uint32_t colour = colours[k++ % 6];
      SCOPED_TRACE(testing::Message() << p.what << " #" << k << " colour " << std::hex << colour);
      SDL_Surface* by_gfx = patterned_screen(red_high);
      SDL_Surface* own = patterned_screen(red_high);
      ASSERT_TRUE(filled_polygon_handles(own));
      const int n = static_cast<int>(p.x.size());
      EXPECT_EQ(filledPolygonColor(by_gfx, p.x.data(), p.y.data(), n, colour), filled_polygon(own, p.x.data(), p.y.data(), n, colour));
      EXPECT_TRUE(same(by_gfx, own));
      SDL_FreeSurface(by_gfx);
      SDL_FreeSurface(own);
    }
}

// An SDL_gfx whose blend rounds differently from the one built against (here
// one that leaves every translucent span's first pixel alone) is found out by
// the check, and then does every fill itself, the wing's pies included.
int other_gfx(SDL_Surface* dst, const int16_t* vx, const int16_t* vy, int n, uint32_t colour) {
  SDL_Surface* copy = SDL_ConvertSurface(dst, dst->format, SDL_SWSURFACE);
  const int result = filledPolygonColor(dst, vx, vy, n, colour);
  if ((colour & 0xFF) != 0xFF)
    for (int y = 0; y < dst->h; ++y) {
      Uint8* row = static_cast<Uint8*>(dst->pixels) + y * dst->pitch;
      const Uint8* was = static_cast<const Uint8*>(copy->pixels) + y * copy->pitch;
      for (int x = 0; x < dst->w; ++x)
        if (std::memcmp(row + 3 * x, was + 3 * x, 3) != 0) {
          std::memcpy(row + 3 * x, was + 3 * x, 3);
          break;
        }
    }
  SDL_FreeSurface(copy);
  return result;
}

TEST(Pie, AnotherSdlGfxIsFoundOutAndDoesTheFill) {
  const int16_t x[] = {10, 90, 40}, y[] = {10, 30, 100};
  for (bool red_high : {true, false}) {
    SDL_Surface* by_gfx = patterned_screen(red_high);
    SDL_Surface* by_other = patterned_screen(red_high);
    SDL_Surface* drawn = patterned_screen(red_high);
    filledPolygonColor(by_gfx, x, y, 3, 0x0000FF30);
    other_gfx(by_other, x, y, 3, 0x0000FF30);
    // Guards the test itself: if the altered fill matched the real one, nothing below could tell
    // them apart.
    ASSERT_FALSE(same(by_gfx, by_other));
    // Registers the altered fill as the reference; from here the check is expected to reject it.
    filled_polygon_reference(other_gfx);
    EXPECT_FALSE(filled_polygon_handles(drawn));
    // With the check failing, filled_polygon's output must equal what other_gfx drew on by_other,
    // as compared below.
    filled_polygon(drawn, x, y, 3, 0x0000FF30);
    // Resetting to nullptr restores the real SDL_gfx as the reference before the last check.
    filled_polygon_reference(nullptr);
    EXPECT_TRUE(same(by_other, drawn)) << "red_high " << red_high;
    // The real one is trusted again once it is back.
    EXPECT_TRUE(filled_polygon_handles(drawn));
    SDL_FreeSurface(by_gfx);
    SDL_FreeSurface(by_other);
    SDL_FreeSurface(drawn);
  }
}

}  // namespace
