// The full-screen pictures: studio splash, title, farewell, the results
// background, the guide book pages and the desktop icon.
#include <SDL.h>

#include <cmath>
#include <functional>

#include "tools/gen.h"
#include "tools/text_art.h"
#include "tools/text_pages.h"

namespace {

// Dark rim colour handed to paint_logo for both the title and the farewell logos.
const Rgb EDGE(40, 20, 6);

// A garden along the bottom of the picture: two hills, grass, flowers.
void paint_garden_floor(SDL_Surface* s, int ground_y, uint32_t seed) {
  paint_hill(s, ground_y - 22, 8, 170.0, 0.8, Rgb(120, 190, 90));
  paint_hill(s, ground_y - 8, 6, 110.0, 2.1, Rgb(80, 160, 60));
  // The same seed always yields the same floor, and paint_grass draws from this generator before
  // the flowers do, so changing the grass changes every flower after it.
  GenRandom rnd(seed);
  paint_grass(s, ground_y, rnd, Rgb(50, 130, 40));
  const Rgb petals[] = {Rgb(240, 80, 110), Rgb(255, 255, 255), Rgb(170, 110, 230), Rgb(255, 150, 40), Rgb(250, 230, 80)};
  // Each roll is taken in its own statement: the order in which a call's
  // arguments are worked out differs between compilers.
  for (int x = 14 + rnd.below(10); x < SCREEN_W; x += 30 + rnd.below(18)) {
    // The first flower stands 14 to 23 pixels in, and each later one 30 to 47 pixels further
    // right, until the screen width is passed.
    const Rgb p = petals[rnd.below(5)];
    const int y = ground_y + 4 + rnd.below(10);
    const int height = 18 + rnd.below(22);
    const int size = 4 + rnd.below(3);
    paint_flower(s, x, y, height, size, p, Rgb(255, 200, 40));
  }
}

// The gradient stops at the horizon and the rest is filled flat with the gradient's lower colour,
// so the sky shows no seam behind the floor drawn over it.
void paint_open_sky(SDL_Surface* s, int horizon) {
  paint_sky(s, 0, horizon, Rgb(92, 160, 236), Rgb(200, 230, 250));
  fill_rect(s, 0, horizon, SCREEN_W, SCREEN_H - horizon, Rgb(200, 230, 250));
  paint_cloud(s, 60, 40, 12);
  paint_cloud(s, 250, 62, 10);
  paint_cloud(s, 175, 24, 7);
}

void paint_brand(SDL_Surface* s) {
  fill_gradient(s, 0, 0, SCREEN_W, SCREEN_H, Rgb(28, 22, 58), Rgb(58, 30, 70));
  // Fixed seed, so the scattered dots land in the same places on every build; x is rolled in its
  // own statement before y.
  GenRandom rnd(0xB4A2Du);
  for (int k = 0; k < 60; ++k) {
    const int x = rnd.below(SCREEN_W);
    put_pixel(s, x, rnd.below(SCREEN_H), Rgb(255, 240, 200, 90));
  }
  // a honeycomb badge of seven cells
  const int cx = 160, cy = 84, r = 17;
  // For r = 17, dx is 25.5 and dy about 14.72; the cell at (1, -1) is drawn at offset (25, -14)
  // because int() truncates toward zero.
  const double dx = r * 1.5, dy = r * 0.866;
  const int cells[7][2] = {{0, 0}, {0, -2}, {0, 2}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
  for (const auto& c : cells)
    paint_hexagon(s, cx + int(c[0] * dx), cy + int(c[1] * dy), r, Rgb(240, 176, 40), Rgb(120, 70, 10));
  // A second pass draws a smaller, lighter hexagon 2 pixels higher in each cell, with a default
  // Rgb() as its edge.
  for (const auto& c : cells)
    paint_hexagon(s, cx + int(c[0] * dx), cy + int(c[1] * dy) - 2, r - 6, Rgb(255, 214, 90), Rgb());
  paint_bee(s, cx + 2, cy + 2, 40);
  // the bee's little flight path around the badge
  for (int k = 0; k < 26; ++k) {
    // Angles run from 3.6 to 7.6 radians and only even k draw, giving 13 dots on an ellipse 62
    // wide and 40 tall around the badge.
    const double a = 3.6 + k * 0.16;
    if (k % 2 == 0) fill_circle(s, cx + int(std::cos(a) * 62), cy + int(std::sin(a) * 40), 1, Rgb(255, 240, 200, 150));
  }
  Lettering title;
  title.face = Face::Tall;
  title.scale = 2;
  title.ink = Rgb(255, 214, 70);
  title.shadow = Rgb(120, 50, 20);
  paint_text_centred(s, 160, 150, "HUMMING GARDEN", title);
  // Copies the title lettering and keeps its shadow, changing only the scale, ink and spacing.
  Lettering games = title;
  games.scale = 1;
  games.ink = Rgb(250, 240, 220);
  games.spacing = 4;
  paint_text_centred(s, 160, 176, "GAMES", games);
  Lettering small;
  small.ink = Rgb(170, 150, 200);
  paint_text_centred(s, 160, 214, "PRESENTS", small);
}

void paint_title(SDL_Surface* s) {
  paint_open_sky(s, 200);
  paint_sun(s, 282, 34, 14);
  paint_garden_floor(s, 214, 0x2A17u);
  paint_logo(s, 160, 22, "BUZZ", 6, Rgb(255, 236, 80), Rgb(245, 150, 20), EDGE);
  paint_bee(s, 92, 150, 74);
  // the way it came
  for (int k = 0; k < 9; ++k) fill_circle(s, 40 - k * 4, 166 + int(std::sin(k * 0.9) * 5), 1, Rgb(255, 255, 255, 200));
  paint_flower(s, 232, 214, 70, 9, Rgb(240, 90, 120), Rgb(255, 210, 50));
  Lettering hint;
  hint.ink = Rgb(255, 255, 255);
  hint.outline = Rgb(30, 40, 70);
  // Translucent box from x 98 to 222, centred on 160, sitting behind the hint text.
  fill_round_rect(s, 98, 222, 124, 15, 5, Rgb(30, 40, 70, 150));
  paint_text_centred(s, 160, 226, "PRESS A BUTTON", hint);
  Lettering tag;
  tag.ink = Rgb(40, 60, 110);
  paint_text_centred(s, 160, 88, "A GARDEN ADVENTURE", tag);
}

void paint_farewell(SDL_Surface* s) {
  paint_sky(s, 0, 200, Rgb(60, 50, 120), Rgb(250, 160, 100));
  paint_sun(s, 160, 196, 30);
  paint_hill(s, 184, 6, 150.0, 0.4, Rgb(60, 100, 60));
  paint_hill(s, 200, 5, 90.0, 1.7, Rgb(40, 80, 44));
  // The same generator goes on into paint_grass, so the grass depends on the 80 rolls taken by the
  // stars first.
  GenRandom rnd(0xFA4Eu);
  for (int k = 0; k < 40; ++k) {
    const int x = rnd.below(SCREEN_W);
    put_pixel(s, x, rnd.below(70), Rgb(255, 255, 230, 170));
  }
  paint_grass(s, 214, rnd, Rgb(30, 70, 36));
  // the hive hanging from a branch, and the bee heading home
  thick_line(s, 234, 92, 320, 80, 3, Rgb(90, 56, 30));
  thick_line(s, 262, 86, 262, 100, 1, Rgb(90, 56, 30));
  paint_hive(s, 262, 162, 60);
  paint_bee(s, 150, 128, 44);
  for (int k = 0; k < 10; ++k) fill_circle(s, 118 - k * 6, 138 + int(std::sin(k * 0.8) * 6), 1, Rgb(255, 240, 210, 190));
  paint_logo(s, 160, 26, "THANKS FOR", 3, Rgb(255, 240, 150), Rgb(250, 170, 60), EDGE);
  paint_logo(s, 160, 62, "BUZZING", 3, Rgb(255, 240, 150), Rgb(250, 170, 60), EDGE);
  Lettering see;
  see.ink = Rgb(255, 246, 220);
  see.shadow = Rgb(40, 30, 60);
  paint_text_centred(s, 160, 222, "SEE YOU IN THE GARDEN", see);
}

// Calm and light in the middle, where the game writes the result and the
// name box; the decoration keeps to the edges.
void paint_results_background(SDL_Surface* s) {
  paint_open_sky(s, 190);
  paint_garden_floor(s, 212, 0x7E27u);
  // Odd k shift 6 right and 10 down, so k = 1 sits at (44, 24), making two staggered rows.
  for (int k = 0; k < 12; ++k) {
    const int x = 10 + k * 28 + (k % 2) * 6;
    paint_hexagon(s, x, 14 + (k % 2) * 10, 9, Rgb(246, 190, 60), Rgb(150, 90, 20));
  }
  // Three nested boxes, each inset by 2 and then by 4 pixels, form a frame centred on x 160.
  fill_round_rect(s, 40, 60, 240, 100, 9, Rgb(120, 80, 30));
  fill_round_rect(s, 42, 62, 236, 96, 8, Rgb(255, 246, 216));
  fill_round_rect(s, 46, 66, 228, 88, 6, Rgb(252, 240, 204));
  paint_bee(s, 28, 176, 36);
  paint_flower(s, 300, 210, 64, 8, Rgb(255, 255, 255), Rgb(255, 200, 40));
}

// Circles of radius 30, 29 and 26 give a one-pixel dark rim, then a ring, then a paler centre for
// the bee.
void paint_icon(SDL_Surface* s) {
  fill_circle(s, 32, 32, 30, Rgb(60, 40, 10));
  fill_circle(s, 32, 32, 29, Rgb(250, 230, 160));
  fill_circle(s, 32, 32, 26, Rgb(255, 242, 196));
  paint_bee(s, 28, 37, 44);
}

// The surface is freed whether or not the write succeeds; false if it could not be made or
// written.
bool write_picture(const std::string& path, int w, int h, bool alpha, const std::function<void(SDL_Surface*)>& paint) {
  SDL_Surface* s = new_rgba_surface(w, h);
  if (!s) return false;
  paint(s);
  const bool ok = write_png(path, s, alpha);
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace

// Full-screen pictures are written without alpha.
bool write_screen_picture(const std::string& path, void (*paint)(SDL_Surface*)) {
  return write_picture(path, SCREEN_W, SCREEN_H, false, paint);
}

// The && chain stops at the first failure, so later files are not written; the icon is written
// twice with alpha kept, once in the game directory and once under bmp/.
bool gen_pictures(const std::string& dir) {
  const std::string bmp = dir + "/bmp/";
  return write_screen_picture(bmp + "brand.png", paint_brand) && write_screen_picture(bmp + "zok.png", paint_title) &&
         write_screen_picture(bmp + "farewell.png", paint_farewell) &&
         write_screen_picture(bmp + "tentry.png", paint_results_background) && gen_guide_pages(dir) &&
         write_picture(dir + "/buzz.png", 64, 64, true, paint_icon) &&
         write_picture(bmp + "icon.png", 64, 64, true, paint_icon);
}
