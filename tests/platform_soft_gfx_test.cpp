// The browser's primitives must put down exactly the pixels SDL_gfx does on
// the desktop. Each call of the table is drawn by SDL_gfx and by the own code
// onto identical surfaces (the game's 24-bit screen, and a 32-bit one with an
// alpha channel), in the colours the game draws with, under the whole surface
// as clip rectangle, a smaller one that the shapes cross, and an empty one;
// the surfaces must come out byte for byte the same.
#include <SDL.h>
#include <SDL_gfxPrimitives.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/soft_gfx.h"

namespace {

constexpr int W = 100, H = 80;
// Left 12, right 81, top 10, bottom 65.
constexpr SDL_Rect SMALL_CLIP{12, 10, 70, 56};

enum class Shape { PIXEL, HLINE, VLINE, LINE, BOX, BOX_RGBA, CIRCLE, FILLED_CIRCLE, POLYGON, PIE };
constexpr const char* SHAPE_NAMES[] = {"pixel", "hline", "vline", "line", "box", "boxRGBA", "circle", "filledCircle", "polygon", "pie"};

struct Call {
  Shape shape;
  std::vector<int> v;  // the arguments before the colour; a polygon's are x0, y0, x1, y1, ...
};

std::string describe(const Call& c) {
  std::string s = SHAPE_NAMES[static_cast<int>(c.shape)];
  s += "(";
  for (size_t i = 0; i < c.v.size(); ++i) s += (i ? ", " : "") + std::to_string(c.v[i]);
  return s + ")";
}

void PrintTo(const Call& c, std::ostream* os) { *os << describe(c); }

int draw(SDL_Surface* s, const Call& c, Uint32 colour, bool own) {
  auto a = [&](size_t i) { return static_cast<Sint16>(c.v[i]); };
  const Uint8 r = static_cast<Uint8>(colour >> 24), g = static_cast<Uint8>(colour >> 16), b = static_cast<Uint8>(colour >> 8),
              alpha = static_cast<Uint8>(colour);
  switch (c.shape) {
    case Shape::PIXEL: return own ? soft_pixel(s, a(0), a(1), colour) : pixelColor(s, a(0), a(1), colour);
    case Shape::HLINE: return own ? soft_hline(s, a(0), a(1), a(2), colour) : hlineColor(s, a(0), a(1), a(2), colour);
    case Shape::VLINE: return own ? soft_vline(s, a(0), a(1), a(2), colour) : vlineColor(s, a(0), a(1), a(2), colour);
    case Shape::LINE:
      return own ? soft_line(s, a(0), a(1), a(2), a(3), colour) : lineColor(s, a(0), a(1), a(2), a(3), colour);
    case Shape::BOX: return own ? soft_box(s, a(0), a(1), a(2), a(3), colour) : boxColor(s, a(0), a(1), a(2), a(3), colour);
    case Shape::BOX_RGBA:
      return own ? soft_box(s, a(0), a(1), a(2), a(3), soft_rgba(r, g, b, alpha)) : boxRGBA(s, a(0), a(1), a(2), a(3), r, g, b, alpha);
    case Shape::CIRCLE: return own ? soft_circle(s, a(0), a(1), a(2), colour) : circleColor(s, a(0), a(1), a(2), colour);
    case Shape::FILLED_CIRCLE:
      return own ? soft_filled_circle(s, a(0), a(1), a(2), colour) : filledCircleColor(s, a(0), a(1), a(2), colour);
    case Shape::POLYGON: {
      std::vector<Sint16> vx, vy;
      for (size_t i = 0; i + 1 < c.v.size(); i += 2) vx.push_back(a(i)), vy.push_back(a(i + 1));
      const int n = static_cast<int>(vx.size());
      return own ? soft_filled_polygon(s, vx.data(), vy.data(), n, colour) : filledPolygonColor(s, vx.data(), vy.data(), n, colour);
    }
    case Shape::PIE:
      return own ? soft_filled_pie(s, a(0), a(1), a(2), a(3), a(4), colour) : filledPieColor(s, a(0), a(1), a(2), a(3), a(4), colour);
  }
  return -2;
}

std::vector<Call> calls() {
  std::vector<Call> t = {
      // On, just inside and just outside each edge of the small clip; the far corners of the plane.
      {Shape::PIXEL, {40, 30}}, {Shape::PIXEL, {12, 10}}, {Shape::PIXEL, {81, 65}}, {Shape::PIXEL, {11, 30}},
      {Shape::PIXEL, {82, 30}}, {Shape::PIXEL, {40, 9}}, {Shape::PIXEL, {40, 66}}, {Shape::PIXEL, {-32768, 32767}},
      {Shape::HLINE, {5, 95, 30}}, {Shape::HLINE, {95, 5, 30}}, {Shape::HLINE, {40, 40, 30}}, {Shape::HLINE, {5, 95, 9}},
      {Shape::HLINE, {5, 95, 66}}, {Shape::HLINE, {-32768, 32767, 40}}, {Shape::HLINE, {0, 11, 40}},
      {Shape::VLINE, {40, 0, 79}}, {Shape::VLINE, {40, 60, 5}}, {Shape::VLINE, {11, 0, 79}}, {Shape::VLINE, {82, 30, 30}},
      // Across each edge, steep and shallow, both ways round; slopes of exactly one half and one (ties).
      {Shape::LINE, {5, 5, 95, 75}}, {Shape::LINE, {95, 75, 5, 5}}, {Shape::LINE, {-10, 20, 40, 32}},
      {Shape::LINE, {40, 32, -10, 20}}, {Shape::LINE, {50, 35, 110, 20}}, {Shape::LINE, {35, -10, 45, 40}},
      {Shape::LINE, {45, 40, 35, -10}}, {Shape::LINE, {45, 30, 30, 95}}, {Shape::LINE, {20, 20, 40, 30}},
      {Shape::LINE, {40, 30, 20, 20}}, {Shape::LINE, {30, 20, 20, 40}}, {Shape::LINE, {20, 40, 30, 20}},
      {Shape::LINE, {15, 15, 45, 45}}, {Shape::LINE, {60, 15, 30, 45}}, {Shape::LINE, {40, 30, 40, 30}},
      {Shape::LINE, {0, 30, 99, 30}}, {Shape::LINE, {99, 31, 0, 31}}, {Shape::LINE, {50, 0, 50, 79}},
      {Shape::LINE, {51, 79, 51, 0}}, {Shape::LINE, {0, 79, 99, 0}}, {Shape::LINE, {-32768, -32768, 32767, 32767}},
      {Shape::LINE, {-32768, 20, 32767, 60}}, {Shape::LINE, {5, 5, 11, 70}}, {Shape::LINE, {30, 2, 90, 8}},
      // Whole surface and beyond (the game's flashes and panels), each edge, reversed, degenerate.
      {Shape::BOX, {0, 0, 99, 79}}, {Shape::BOX, {0, 0, 320, 240}}, {Shape::BOX, {5, 5, 30, 20}},
      {Shape::BOX, {50, 40, 95, 75}}, {Shape::BOX, {95, 75, 50, 40}}, {Shape::BOX, {40, 30, 40, 30}},
      {Shape::BOX, {5, 30, 95, 30}}, {Shape::BOX, {40, 5, 40, 75}}, {Shape::BOX, {0, 30, 319, 54}},
      {Shape::BOX, {-32768, -32768, 32767, 32767}}, {Shape::BOX, {0, 0, 11, 79}}, {Shape::BOX, {82, 0, 99, 79}},
      {Shape::BOX_RGBA, {0, 0, 320, 240}}, {Shape::BOX_RGBA, {60, 50, 20, 8}},
      // Filled outlines: over each edge, notched, crossing itself, level edges, half-pixel crossings,
      // collinear, flat, too few corners, and corners so far apart that SDL_gfx's sums wrap.
      {Shape::POLYGON, {-5, 20, 40, 30, 5, 60}}, {Shape::POLYGON, {60, 15, 95, 40, 70, 78}},
      {Shape::POLYGON, {30, -10, 55, -5, 50, 90, 20, 85}}, {Shape::POLYGON, {5, 5, 60, 8, 60, 50, 30, 25, 45, 60, 5, 55}},
      {Shape::POLYGON, {15, 15, 70, 60, 70, 15, 15, 60}}, {Shape::POLYGON, {50, 5, 62, 70, 20, 28, 80, 28, 38, 70}},
      {Shape::POLYGON, {20, 20, 60, 20, 60, 40, 20, 40}}, {Shape::POLYGON, {20, 21, 27, 50, 22, 51, 33, 64}},
      {Shape::POLYGON, {10, 10, 20, 20, 30, 30}}, {Shape::POLYGON, {10, 30, 50, 30, 70, 30}}, {Shape::POLYGON, {10, 10, 50, 50}},
      {Shape::POLYGON, {-32768, -32768, 32767, 0, 0, 32767}},
      {Shape::POLYGON, {-11, -21, -32755, 19, -1, 56, 32753, 25, 4, 48, 39, -12}},
      // Wing-sized pies and small ones: wrapping past 0 degrees, a whole turn, start equal to end, angles beyond a turn.
      {Shape::PIE, {90, 20, 72, 130, 211}}, {Shape::PIE, {90, 20, 72, 150, 170}}, {Shape::PIE, {90, 20, 72, 200, 220}},
      {Shape::PIE, {40, 30, 20, 350, 10}}, {Shape::PIE, {40, 30, 20, 0, 360}}, {Shape::PIE, {40, 30, 20, 45, 45}},
      {Shape::PIE, {40, 30, 20, -90, 90}}, {Shape::PIE, {40, 30, 20, 400, 30}}, {Shape::PIE, {40, 30, 20, -400, -30}},
      {Shape::PIE, {40, 30, 20, 359, 0}}, {Shape::PIE, {14, 12, 30, 0, 300}}, {Shape::PIE, {40, 30, 1, 0, 270}},
      {Shape::PIE, {40, 30, 2, 10, 100}}, {Shape::PIE, {40, 30, 3, 90, 180}}, {Shape::PIE, {40, 30, 0, 0, 90}},
      {Shape::PIE, {40, 30, -1, 0, 90}}, {Shape::PIE, {50, 40, 200, 100, 260}}, {Shape::PIE, {200, 40, 72, 130, 211}},
  };
  // Every small radius about a centre near the small clip's top left corner,
  // one near its bottom right and one well inside.
  for (Shape shape : {Shape::CIRCLE, Shape::FILLED_CIRCLE}) {
    for (int r = 0; r <= 20; ++r)
      for (auto [x, y] : {std::pair{14, 12}, std::pair{80, 64}, std::pair{45, 38}}) t.push_back({shape, {x, y, r}});
    for (int r : {-1, 40, 100, 1000, 16000, 16500, 32767}) t.push_back({shape, {45, 38, r}});
    t.push_back({shape, {32760, 30, 20}});
    t.push_back({shape, {-32760, 30, 20}});
    t.push_back({shape, {45, 32767, 5}});
  }
  return t;
}

// The game's colours: opaque, the wings (0x40, 0x30), the flash (0xD0), the
// shot halo (0x50), the dark panels (0xD8), and a nearly clear one.
constexpr Uint32 COLOURS[] = {0x13C15AFF, 0xFFFFFF40, 0x0000FF30, 0xFFFFFFD0, 0xFF6A0050, 0x000000D8, 0x80FF2001};

struct Format {
  const char* name;
  int bits;
  Uint32 r, g, b, a;
};
constexpr Format FORMATS[] = {{"24-bit", 24, 0xFF0000, 0xFF00, 0xFF, 0}, {"32-bit ARGB", 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000}};

// A surface of the format under the clip rectangle, every byte of its
// pixels from the same pseudo-random sequence.
SDL_Surface* background(const Format& f, const SDL_Rect* clip) {
  SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, W, H, f.bits, f.r, f.g, f.b, f.a);
  if (!s) return nullptr;
  static std::vector<Uint8> bytes;
  if (bytes.empty()) {
    Uint32 seed = 12345;
    for (int i = 0; i < W * H * 4; ++i) {
      seed = seed * 1103515245 + 12345;
      bytes.push_back(static_cast<Uint8>(seed >> 16));
    }
  }
  const int row = W * s->format->BytesPerPixel;
  for (int y = 0; y < H; ++y) std::copy_n(bytes.data() + y * row, row, static_cast<Uint8*>(s->pixels) + y * s->pitch);
  SDL_SetClipRect(s, clip);
  return s;
}

// "" when the surfaces are the same, else the first differing pixel.
std::string first_difference(const SDL_Surface* gfx, const SDL_Surface* own) {
  const int bytes = gfx->format->BytesPerPixel;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const Uint8* p = static_cast<const Uint8*>(gfx->pixels) + y * gfx->pitch + x * bytes;
      const Uint8* q = static_cast<const Uint8*>(own->pixels) + y * own->pitch + x * bytes;
      if (std::equal(p, p + bytes, q)) continue;
      std::string s = "first differing pixel (" + std::to_string(x) + ", " + std::to_string(y) + "): SDL_gfx";
      char hex[4];
      for (int k = 0; k < bytes; ++k) std::snprintf(hex, sizeof hex, " %02x", p[k]), s += hex;
      s += ", own";
      for (int k = 0; k < bytes; ++k) std::snprintf(hex, sizeof hex, " %02x", q[k]), s += hex;
      return s;
    }
  return "";
}

class SoftGfxCall : public ::testing::TestWithParam<Call> {};

TEST_P(SoftGfxCall, DrawsSdlGfxPixels) {
  const Call& call = GetParam();
  const SDL_Rect empty{30, 30, 0, 0};
  const struct {
    const char* name;
    const SDL_Rect* rect;
  } clips[] = {{"whole surface", nullptr}, {"small clip", &SMALL_CLIP}, {"empty clip", &empty}};
  for (const Format& f : FORMATS)
    for (const auto& clip : clips)
      for (Uint32 colour : COLOURS) {
        SDL_Surface* gfx = background(f, clip.rect);
        SDL_Surface* own = background(f, clip.rect);
        ASSERT_TRUE(gfx && own);
        const int want = draw(gfx, call, colour, false), got = draw(own, call, colour, true);
        const std::string diff = first_difference(gfx, own);
        SDL_FreeSurface(gfx);
        SDL_FreeSurface(own);
        char where[160];
        std::snprintf(where, sizeof where, "%s in %08X on the %s surface, %s", describe(call).c_str(), colour, f.name, clip.name);
        ASSERT_EQ(got, want) << where;
        ASSERT_EQ(diff, "") << where;
      }
}

std::string call_name(const ::testing::TestParamInfo<Call>& info) {
  return SHAPE_NAMES[static_cast<int>(info.param.shape)] + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(SoftGfx, SoftGfxCall, ::testing::ValuesIn(calls()), call_name);

// The browser's SDL can hand a primitive no surface, or one of a depth it
// doesn't draw on; neither may crash.
TEST(SoftGfxRefuses, NoSurfaceAndShallowSurfaces) {
  SDL_Surface* shallow = SDL_CreateRGBSurface(SDL_SWSURFACE, 8, 8, 16, 0xF800, 0x7E0, 0x1F, 0);
  ASSERT_NE(shallow, nullptr);
  const Sint16 vx[] = {0, 5, 2}, vy[] = {0, 1, 6};
  for (SDL_Surface* s : {static_cast<SDL_Surface*>(nullptr), shallow}) {
    EXPECT_EQ(soft_pixel(s, 1, 1, 0xFFFFFFFF), -1);
    EXPECT_EQ(soft_hline(s, 0, 5, 1, 0xFFFFFFFF), -1);
    EXPECT_EQ(soft_vline(s, 1, 0, 5, 0xFFFFFFFF), -1);
    EXPECT_EQ(soft_line(s, 0, 0, 5, 3, 0xFFFFFF40), -1);
    EXPECT_EQ(soft_box(s, 0, 0, 5, 5, 0xFFFFFFFF), -1);
    EXPECT_EQ(soft_circle(s, 4, 4, 3, 0xFFFFFFFF), -1);
    EXPECT_EQ(soft_filled_circle(s, 4, 4, 3, 0xFFFFFFFF), -1);
    EXPECT_EQ(soft_filled_polygon(s, vx, vy, 3, 0xFFFFFFFF), -1);
    EXPECT_EQ(soft_filled_pie(s, 4, 4, 3, 0, 90, 0xFFFFFFFF), -1);
  }
  SDL_FreeSurface(shallow);
}

}  // namespace
