// The browser build's surfaces blit, fill and convert with soft_surface.cpp;
// every pixel must come out as the desktop's SDL makes it. Each case is done
// by SDL and by the own code on identical surfaces and compared byte for
// byte, with the rectangle the blit hands back.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/soft_surface.h"

namespace {

struct Format {
  const char* name;
  int depth;
  Uint32 r, g, b, a;
};
constexpr Format PICTURE{"picture RGB", 24, 0xFF, 0xFF00, 0xFF0000, 0};
constexpr Format SCREEN{"screen BGR", 24, 0xFF0000, 0xFF00, 0xFF, 0};
constexpr Format SHEET{"sheet RGBA", 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000};
constexpr Format ARGB{"ARGB", 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000};
constexpr Format XRGB{"XRGB", 32, 0xFF0000, 0xFF00, 0xFF, 0};

constexpr int W = 40, H = 30;

// Varied bytes, with runs of the key colour and alphas of 0, 255 and
// between, so every branch of a blend meets every kind of pixel.
SDL_Surface* make(const Format& f, int w, int h, unsigned seed) {
  SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, f.depth, f.r, f.g, f.b, f.a);
  unsigned x = seed * 2654435761u + 1;
  for (int y = 0; y < h; ++y)
    for (int i = 0; i < s->pitch; ++i) {
      x = x * 1103515245u + 12345u;
      static_cast<Uint8*>(s->pixels)[y * s->pitch + i] = static_cast<Uint8>(x >> 16);
    }
  const int bpp = s->format->BytesPerPixel;
  for (int y = 0; y < h; ++y)
    for (int i = 0; i < w; ++i) {
      Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + i * bpp;
      Uint32 v = 0;
      std::memcpy(&v, p, static_cast<size_t>(bpp));
      if ((i + y) % 7 == 0) v = SDL_MapRGB(s->format, 255, 85, 213);  // the key colour
      if (f.a && i % 5 == 1) v = (v & ~f.a) | (i % 10 == 1 ? 0 : f.a);  // clear and opaque pixels
      std::memcpy(p, &v, static_cast<size_t>(bpp));
    }
  return s;
}

std::string first_difference(const SDL_Surface* a, const SDL_Surface* b) {
  const int bpp = a->format->BytesPerPixel;
  for (int y = 0; y < a->h; ++y)
    for (int x = 0; x < a->w; ++x) {
      const Uint8* p = static_cast<const Uint8*>(a->pixels) + y * a->pitch + x * bpp;
      const Uint8* q = static_cast<const Uint8*>(b->pixels) + y * b->pitch + x * bpp;
      if (std::memcmp(p, q, static_cast<size_t>(bpp)) != 0) {
        char text[96];
        std::snprintf(text, sizeof text, "pixel %d,%d: SDL %02x%02x%02x%02x, own %02x%02x%02x%02x", x, y, p[0], p[1], p[2],
                      bpp == 4 ? p[3] : 0, q[0], q[1], q[2], bpp == 4 ? q[3] : 0);
        return text;
      }
    }
  return "";
}

struct Style {
  const char* name;
  bool keyed;
  bool alpha_on;
  Uint8 alpha;
};
constexpr Style STYLES[] = {
    {"plain", false, false, 255},   {"keyed", true, false, 255},           {"blended", false, true, 255},
    {"half alpha", false, true, 128}, {"keyed half alpha", true, true, 128}, {"faint", false, true, 3},
};

struct Place {
  const char* name;
  bool whole;  // no source rectangle
  SDL_Rect from;
  Sint16 x, y;
  bool small_clip;
};
constexpr Place PLACES[] = {
    {"whole at 0,0", true, {}, 0, 0, false},
    {"part inside", false, {3, 4, 20, 15}, 10, 9, false},
    {"source off its left and top", false, {-6, -4, 20, 15}, 10, 9, false},
    {"source past its right and bottom", false, {30, 22, 20, 15}, 5, 5, false},
    {"off the left and top", false, {0, 0, 20, 15}, -8, -5, false},
    {"past the right and bottom", false, {0, 0, 20, 15}, 30, 22, false},
    {"across a small clip", false, {0, 0, 30, 25}, 2, 2, true},
    {"outside", false, {0, 0, 20, 15}, 60, 5, false},
    {"0x0 rectangle placed", false, {0, 0, 0, 0}, 5, 5, false},
};

TEST(SoftSurface, BlitsAsSdlDoes) {
  const Format* sources[] = {&PICTURE, &SCREEN, &SHEET, &ARGB, &XRGB};
  // A 4-byte target with a spare byte is left out: what SDL leaves in that
  // byte differs from blitter to blitter, and the game has no such surface.
  const Format* targets[] = {&SCREEN, &PICTURE, &SHEET, &ARGB};
  unsigned seed = 1;
  for (const Format* sf : sources)
    for (const Format* df : targets)
      for (const Style& style : STYLES)
        for (const Place& place : PLACES) {
          // Two kinds of blit are left out, which the game never makes and
          // where the desktop's SDL answers by one rule or another depending
          // on the blitter it picks: a blend onto a surface with alpha of its
          // own, and a colour key on a picture with alpha of its own.
          if (style.alpha_on && (df->a || (style.keyed && sf->a))) continue;
          SCOPED_TRACE(std::string(sf->name) + " onto " + df->name + ", " + style.name + ", " + place.name);
          SDL_Surface* src = make(*sf, W, H, seed++);
          SDL_Surface* by_sdl = make(*df, W, H, seed);
          SDL_Surface* own = make(*df, W, H, seed++);
          const SDL_Rect clip{7, 6, 20, 14};
          if (place.small_clip) SDL_SetClipRect(by_sdl, &clip), SDL_SetClipRect(own, &clip);
          const Uint32 key = SDL_MapRGB(src->format, 255, 85, 213);
          SDL_SetColorKey(src, style.keyed ? SDL_SRCCOLORKEY : 0, key);
          SDL_SetAlpha(src, style.alpha_on ? SDL_SRCALPHA : 0, style.alpha);
          SDL_Rect at_sdl{place.x, place.y, 0, 0}, at_own = at_sdl;
          SDL_Rect from = place.from;
          ASSERT_EQ(SDL_BlitSurface(src, place.whole ? nullptr : &from, by_sdl, &at_sdl), 0);
          BlitStyle own_style;
          own_style.keyed = style.keyed, own_style.key = key, own_style.blended = style.alpha_on, own_style.alpha = style.alpha;
          soft_blit(src, place.whole ? nullptr : &place.from, own, &at_own, own_style);
          EXPECT_EQ(first_difference(by_sdl, own), "");
          EXPECT_EQ(at_own.x, at_sdl.x);
          EXPECT_EQ(at_own.y, at_sdl.y);
          EXPECT_EQ(at_own.w, at_sdl.w);
          EXPECT_EQ(at_own.h, at_sdl.h);
          SDL_FreeSurface(src);
          SDL_FreeSurface(by_sdl);
          SDL_FreeSurface(own);
          if (HasFailure()) return;
        }
}

TEST(SoftSurface, ConvertsFillsAndMapsAsSdlDoes) {
  const Format* formats[] = {&PICTURE, &SCREEN, &SHEET, &ARGB};
  unsigned seed = 7;
  for (const Format* sf : formats)
    for (const Format* df : formats) {
      SCOPED_TRACE(std::string(sf->name) + " into " + df->name);
      SDL_Surface* src = make(*sf, W, H, seed++);
      SDL_Surface* like = make(*df, 1, 1, 0);
      SDL_Surface* by_sdl = SDL_ConvertSurface(src, like->format, 0);
      SDL_Surface* own = SDL_CreateRGBSurface(SDL_SWSURFACE, W, H, df->depth, df->r, df->g, df->b, df->a);
      soft_convert(src, own);
      ASSERT_NE(by_sdl, nullptr);
      EXPECT_EQ(first_difference(by_sdl, own), "");
      const Uint32 mapped = SDL_MapRGBA(like->format, 12, 200, 77, 99);
      EXPECT_EQ(soft_map(like->format, 12, 200, 77, 99), mapped);
      Uint8 c[4], o[4];
      SDL_GetRGBA(mapped, like->format, &c[0], &c[1], &c[2], &c[3]);
      soft_colours(mapped, like->format, &o[0], &o[1], &o[2], &o[3]);
      EXPECT_EQ(std::memcmp(c, o, 4), 0);
      SDL_FreeSurface(src);
      SDL_FreeSurface(like);
      SDL_FreeSurface(by_sdl);
      SDL_FreeSurface(own);
    }
  for (const Format* f : formats)
    for (const Place& place : PLACES) {
      SCOPED_TRACE(std::string("fill of ") + f->name + ", " + place.name);
      SDL_Surface* by_sdl = make(*f, W, H, seed);
      SDL_Surface* own = make(*f, W, H, seed++);
      const SDL_Rect clip{7, 6, 20, 14};
      if (place.small_clip) SDL_SetClipRect(by_sdl, &clip), SDL_SetClipRect(own, &clip);
      SDL_Rect r{place.x, place.y, place.from.w, place.from.h};
      const SDL_Rect kept = r;
      const Uint32 pixel = SDL_MapRGBA(by_sdl->format, 250, 3, 128, 40);
      SDL_FillRect(by_sdl, place.whole ? nullptr : &r, pixel);
      soft_fill(own, place.whole ? nullptr : &kept, pixel);
      EXPECT_EQ(first_difference(by_sdl, own), "");
      SDL_FreeSurface(by_sdl);
      SDL_FreeSurface(own);
    }
}

}  // namespace
