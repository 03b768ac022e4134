/*
 * Paints the pieces of generated artwork straight onto SDL surfaces: sky gradients, sun, clouds,
 * hills, flowers, grass, a cartoon bee, hexagons, a hive, a shaded logo, an old-paper page and
 * word-wrapped paragraphs. Shapes are built up in painter's order, and an outline is usually a
 * slightly larger shape in the line colour that the fill then covers. The fitting functions draw
 * one game sprite frame, or a bee or spider composed from several frames on a 320x240 scratch
 * surface, into a box. A composed picture is first cropped to its non-transparent area, then
 * either enlarged by whole steps or shrunk to fit, and the scale used is returned (0 when nothing
 * could be drawn).
 */
#include "tools/text_art.h"

#include "draw/bee_pieces.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Dark brown outline colour shared by the flower, bee, hive and logo code.
constexpr Rgb LINE(34, 22, 12);

int iround(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

void paint_sky(SDL_Surface* s, int y0, int y1, Rgb top, Rgb bottom) { fill_gradient(s, 0, y0, SCREEN_W, y1 - y0, top, bottom); }

void paint_sun(SDL_Surface* s, int cx, int cy, int r) {
  // Two larger translucent circles make the glow; the sun disc covers their middle, and a pale
  // highlight sits r/3 up and to the left.
  fill_circle(s, cx, cy, r + 8, Rgb(255, 250, 200, 60));
  fill_circle(s, cx, cy, r + 4, Rgb(255, 245, 170, 90));
  fill_circle(s, cx, cy, r, Rgb(255, 226, 90));
  fill_circle(s, cx - r / 3, cy - r / 3, r / 3, Rgb(255, 246, 180));
}

void paint_cloud(SDL_Surface* s, int cx, int cy, int size) {
  const Rgb shade(206, 222, 240), white(252, 252, 255);
  // Each lobe is {dx, dy, radius}; for size 12 the radii are 8, 12, 9 and 8.
  const int lobes[4][3] = {{-size, 2, size * 2 / 3}, {0, -size / 3, size}, {size, 1, size * 3 / 4}, {size / 2, size / 3, size * 2 / 3}};
  // The shade pass is drawn 2 px lower and before the white, so it shows only as a rim under the
  // cloud.
  for (const auto& l : lobes) fill_circle(s, cx + l[0], cy + l[1] + 2, l[2], shade);
  for (const auto& l : lobes) fill_circle(s, cx + l[0], cy + l[1], l[2], white);
  // A flat bar 3 * size wide, starting 1.5 * size left of cx, fills the gaps between the lobe
  // bottoms.
  fill_rect(s, cx - size - size / 2, cy + size / 2, size * 3, size / 3 + 1, shade);
}

void paint_hill(SDL_Surface* s, int base_y, int amplitude, double wavelength, double phase, Rgb c) {
  const Rgb rim = mix(c, Rgb(255, 255, 200), 0.25);
  for (int x = 0; x < SCREEN_W; ++x) {
    // 6.2831853 is 2π, so the hill makes one full wave every wavelength pixels; with wavelength 80
    // and phase 0, x = 20 gives sin = 1 and top = base_y + amplitude, the lowest point, since y
    // grows downwards.
    const int top = base_y + iround(amplitude * std::sin(x / wavelength * 6.2831853 + phase));
    fill_rect(s, x, top, 1, SCREEN_H - top, c);
    // A 2-px lighter rim, c mixed a quarter of the way toward pale yellow, marks the crest.
    fill_rect(s, x, top, 1, 2, rim);
  }
}

void paint_flower(SDL_Surface* s, int x, int ground_y, int height, int petal_r, Rgb petal, Rgb heart) {
  const Rgb stem(46, 130, 40), leaf(70, 160, 50);
  const int top = ground_y - height;
  // Stems over 40 px tall are drawn thicker.
  thick_line(s, x, ground_y, x, top, height > 40 ? 1 : 0, stem);
  fill_ellipse(s, x + 5, ground_y - height / 3, 5, 2, leaf);
  fill_ellipse(s, x - 5, ground_y - height / 2, 5, 2, leaf);
  const Rgb edge = mix(petal, LINE, 0.45);
  // Six petals 60° apart, turned by 0.3 rad; the outline circles are drawn one pixel larger for
  // all petals first, so a petal's fill never gets painted over by its neighbour's outline.
  for (int k = 0; k < 6; ++k) {
    const double a = k * 6.2831853 / 6 + 0.3;
    const int px = x + iround(std::cos(a) * petal_r), py = top + iround(std::sin(a) * petal_r);
    fill_circle(s, px, py, petal_r * 2 / 3 + 1, edge);
  }
  for (int k = 0; k < 6; ++k) {
    const double a = k * 6.2831853 / 6 + 0.3;
    const int px = x + iround(std::cos(a) * petal_r), py = top + iround(std::sin(a) * petal_r);
    fill_circle(s, px, py, petal_r * 2 / 3, petal);
  }
  // The centre is outlined the same way, one pixel larger in the colour mixed toward LINE.
  fill_circle(s, x, top, petal_r / 2 + 1, mix(heart, LINE, 0.4));
  fill_circle(s, x, top, petal_r / 2, heart);
}

void paint_grass(SDL_Surface* s, int y, GenRandom& rnd, Rgb c) {
  const Rgb light = mix(c, Rgb(220, 255, 160), 0.35);
  for (int x = 0; x < SCREEN_W; x += 2) {
    // Both rolls sit in one declaration, whose declarators run in order, so the sequence drawn
    // from rnd is fixed.
    const int h = 3 + rnd.below(7), lean = rnd.below(5) - 2;
    // Every third blade is light: x = 0, 6, 12 and so on.
    draw_line(s, x, y, x + lean, y - h, (x / 2) % 3 ? c : light);
  }
}

// The cartoon bee: striped body, big friendly eye, see-through wings.
void paint_bee(SDL_Surface* s, int cx, int cy, int size) {
  // All sizes are fractions of L; for size 100 the abdomen is centred 12 px left of cx with radii
  // 36 by 27, and the head sits 30 px right and 6 px up with radius 17.
  const double L = size;
  const int ax = cx - iround(0.12 * L), ay = cy + iround(0.02 * L);
  const int rx = iround(0.36 * L), ry = iround(0.27 * L);
  const int hx = cx + iround(0.3 * L), hy = cy - iround(0.06 * L), hr = iround(0.17 * L);
  // Outline thickness grows by one pixel for every 40 px of size and is never less than 1.
  const int edge = std::max(1, size / 40);
  const Rgb wing(225, 242, 255, 170), wing_line(70, 100, 150);
  // back wing
  fill_ellipse(s, cx - iround(0.2 * L), cy - iround(0.34 * L), iround(0.15 * L) + edge, iround(0.24 * L) + edge, wing_line);
  fill_ellipse(s, cx - iround(0.2 * L), cy - iround(0.34 * L), iround(0.15 * L), iround(0.24 * L), Rgb(200, 228, 250));
  // sting
  fill_triangle(s, ax - rx - iround(0.13 * L), ay + iround(0.03 * L), ax - rx + 4, ay - iround(0.07 * L), ax - rx + 4, ay + iround(0.1 * L), LINE);
  // legs
  for (int k = 0; k < 3; ++k) {
    // Three legs at 0.05, 0.19 and 0.33 * L right of the abdomen centre, each slanting down and to
    // the left.
    const int lx = ax + iround((0.05 + 0.14 * k) * L);
    thick_line(s, lx, ay + ry - 2, lx - iround(0.06 * L), ay + ry + iround(0.1 * L), edge, LINE);
  }
  // body with stripes and a rounded shine
  fill_ellipse(s, ax, ay, rx + edge + 1, ry + edge + 1, LINE);
  for (int dy = -ry; dy <= ry; ++dy) {
    for (int dx = -rx; dx <= rx; ++dx) {
      // u and v scale the ellipse to the unit circle, so stripes are fixed bands of u whatever the
      // size.
      const double u = double(dx) / rx, v = double(dy) / ry;
      if (u * u + v * v > 1.0) continue;
      const bool stripe = (u > -0.7 && u < -0.42) || (u > -0.12 && u < 0.16);
      Rgb c = stripe ? Rgb(40, 28, 18) : Rgb(255, 204, 36);
      // The top of the body is lightened as a shine, less on the dark stripes, and the bottom is
      // darkened.
      if (v < -0.35) c = mix(c, Rgb(255, 255, 230), stripe ? 0.15 : 0.35);
      if (v > 0.55) c = mix(c, Rgb(150, 80, 0), 0.35);
      put_pixel(s, ax + dx, ay + dy, c);
    }
  }
  // head
  fill_circle(s, hx, hy, hr + edge + 1, LINE);
  fill_circle(s, hx, hy, hr, Rgb(255, 214, 60));
  fill_ellipse(s, hx - hr / 4, hy - hr / 3, hr / 2, hr / 4, Rgb(255, 240, 160));
  // A translucent pink cheek just below the head's centre.
  fill_circle(s, hx - iround(0.02 * L), hy + iround(0.06 * L), std::max(1, hr / 4), Rgb(255, 130, 130, 150));
  // eye
  const int ex = hx + iround(0.06 * L), ey = hy - iround(0.03 * L);
  fill_ellipse(s, ex, ey, iround(0.06 * L) + edge, iround(0.08 * L) + edge, LINE);
  fill_ellipse(s, ex, ey, iround(0.06 * L), iround(0.08 * L), Rgb(255, 255, 255));
  fill_circle(s, ex + iround(0.025 * L), ey + iround(0.01 * L), std::max(1, iround(0.035 * L)), Rgb(20, 14, 10));
  // A single white catch-light pixel in the eye.
  put_pixel(s, ex + iround(0.015 * L), ey - iround(0.01 * L), Rgb(255, 255, 255));
  // smile
  for (int k = -3; k <= 3; ++k) {
    // Seven dots along a parabola; sy is greatest at t = 0, the middle, so the curve bends down
    // into a smile.
    const double t = k / 3.0;
    const int sx = hx + iround(0.07 * L + t * 0.05 * L), sy = hy + iround(0.09 * L + (1 - t * t) * 0.03 * L);
    fill_circle(s, sx, sy, edge / 2, LINE);
  }
  // antennae
  const int ar = std::max(1, iround(0.03 * L));
  thick_line(s, hx + iround(0.02 * L), hy - hr, hx + iround(0.12 * L), hy - iround(0.36 * L), edge / 2, LINE);
  thick_line(s, hx - iround(0.07 * L), hy - hr + 1, hx - iround(0.05 * L), hy - iround(0.37 * L), edge / 2, LINE);
  fill_circle(s, hx + iround(0.12 * L), hy - iround(0.36 * L), ar, LINE);
  fill_circle(s, hx - iround(0.05 * L), hy - iround(0.37 * L), ar, LINE);
  // front wing over the body
  const int wx = cx - iround(0.03 * L), wy = cy - iround(0.38 * L);
  // The front wing goes last, with a ring for its outline and a translucent fill, so the body
  // still shows through it.
  ring_ellipse(s, wx, wy, iround(0.16 * L) + 1, iround(0.27 * L) + 1, wing_line);
  fill_ellipse(s, wx, wy, iround(0.16 * L), iround(0.27 * L), wing);
  fill_ellipse(s, wx - iround(0.05 * L), wy - iround(0.1 * L), iround(0.05 * L), iround(0.1 * L), Rgb(255, 255, 255, 160));
}

void paint_hexagon(SDL_Surface* s, int cx, int cy, int r, Rgb fill, Rgb edge) {
  int px[6], py[6];
  for (int k = 0; k < 6; ++k) {
    // Vertex 0 is straight right, so the hexagon has flat top and bottom edges.
    const double a = k * 3.14159265 / 3;
    px[k] = cx + iround(std::cos(a) * r);
    py[k] = cy + iround(std::sin(a) * r);
  }
  // Filled as six triangles fanning out from the centre.
  for (int k = 0; k < 6; ++k) fill_triangle(s, cx, cy, px[k], py[k], px[(k + 1) % 6], py[(k + 1) % 6], fill);
  if (edge.none()) return;
  for (int k = 0; k < 6; ++k) draw_line(s, px[k], py[k], px[(k + 1) % 6], py[(k + 1) % 6], edge);
}

void paint_hive(SDL_Surface* s, int cx, int base_y, int size) {
  const Rgb dark(150, 90, 20), body(236, 170, 50), light(255, 214, 110);
  // Five bands stacked upwards, each band_h tall and 0.07 * size narrower; for size 100 the bottom
  // band is centred 10 px above base_y with rx 55, the top one 90 px above it with rx 27.
  const int bands = 5, band_h = size / bands;
  for (int b = 0; b < bands; ++b) {
    const int y = base_y - (b + 1) * band_h + band_h / 2;
    const int rx = iround(size * (0.55 - 0.07 * b));
    fill_ellipse(s, cx, y, rx + 1, band_h / 2 + 2, dark);
    fill_ellipse(s, cx, y, rx, band_h / 2 + 1, body);
    fill_ellipse(s, cx - rx / 4, y - band_h / 5, rx / 2, band_h / 5, light);
  }
  // The entrance is a dark oval at the top of the lowest band.
  fill_ellipse(s, cx, base_y - band_h, size / 8 + 1, size / 9 + 1, LINE);
  fill_ellipse(s, cx, base_y - band_h, size / 8, size / 9, Rgb(60, 30, 10));
}

// The text is painted in a marker colour on a scratch surface; pixels still exactly that colour at
// full alpha are the strokes, which are then recoloured with a vertical gradient and a bright top
// rim.
void paint_logo(SDL_Surface* s, int cx, int y, const std::string& text, int scale, Rgb top, Rgb bottom, Rgb edge) {
  Lettering l;
  l.face = Face::Tall;
  l.scale = scale;
  l.edge = std::max(2, scale / 2);
  const int pad = l.edge + 4;
  const int w = text_width(l, text) + 2 * pad, h = text_height(l) + 2 * pad;
  SDL_Surface* tmp = new_rgba_surface(w, h);
  if (!tmp) return;
  const Rgb marker(255, 0, 1);
  l.ink = Rgb(0, 0, 0, 110);
  l.outline = Rgb(0, 0, 0, 110);
  // The shadow is painted first, 3 px right and 4 px down, so the marker text covers it wherever
  // they overlap and shadow pixels never count as stroke.
  paint_text(tmp, pad + 3, pad + 4, text, l);  // soft drop shadow
  l.ink = marker;
  l.outline = edge;
  paint_text(tmp, pad, pad, text, l);
  std::vector<bool> stroke(static_cast<size_t>(w) * h);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      const Rgb p = get_pixel(tmp, i, j);
      stroke[j * w + i] = p.r == marker.r && p.g == marker.g && p.b == marker.b && p.a == 255;
    }
  const int rim_h = std::max(1, scale / 3);
  for (int j = 0; j < h; ++j) {
    // The gradient runs from top at the first text row (j = pad) toward bottom one text height
    // lower.
    const Rgb ink = mix(top, bottom, double(j - pad) / text_height(l));
    for (int i = 0; i < w; ++i) {
      if (!stroke[j * w + i]) continue;
      // a thin bright rim along the top of each stroke
      const bool rim = j < rim_h || !stroke[(j - rim_h) * w + i];
      put_pixel(tmp, i, j, rim ? mix(ink, Rgb(255, 255, 255), 0.55) : ink);
    }
  }
  // The logo is centred on cx, and y marks the top of the text rather than of the padded surface.
  blit_frame(s, tmp, GenFrame{0, 0, w, h}, cx - w / 2, y - pad);
  SDL_FreeSurface(tmp);
}

void paint_paper(SDL_Surface* s, int page_number) {
  const Rgb paper(246, 237, 212), ink(122, 84, 40);
  fill_rect(s, 0, 0, SCREEN_W, SCREEN_H, paper);
  // Seeded by page number, so a given page always gets the same speckles.
  GenRandom rnd(0x9A9E5u + static_cast<uint32_t>(page_number));
  for (int k = 0; k < 900; ++k) {
    const int x = rnd.below(SCREEN_W);  // one roll a statement: argument order is the compiler's
    put_pixel(s, x, rnd.below(SCREEN_H), Rgb(170, 140, 90, 40));
  }
  for (int k = 0; k < 10; ++k) {  // the edges of old paper darken a little
    // The tint fades from alpha 60 at the outermost ring to 6 at the tenth.
    const Rgb tint(160, 120, 60, static_cast<uint8_t>(60 - 6 * k));
    frame_rect(s, k, k, SCREEN_W - 2 * k, SCREEN_H - 2 * k, tint);
  }
  frame_rect(s, 8, 8, SCREEN_W - 16, SCREEN_H - 16, ink);
  frame_rect(s, 11, 11, SCREEN_W - 22, SCREEN_H - 22, ink);
  // A small hexagon sits on each corner of the inner frame line.
  for (int cx : {11, SCREEN_W - 12})
    for (int cy : {11, SCREEN_H - 12}) paint_hexagon(s, cx, cy, 5, Rgb(236, 180, 60), ink);
  if (page_number <= 0) return;
  Lettering l;
  l.ink = ink;
  const std::string label = "- " + std::to_string(page_number) + " -";
  const int w = text_width(l, label);
  // A paper-coloured patch behind the label breaks the bottom frame lines around it.
  fill_rect(s, SCREEN_W / 2 - w / 2 - 4, SCREEN_H - 14, w + 8, 9, paper);
  paint_text_centred(s, SCREEN_W / 2, SCREEN_H - 13, label, l);
}

int paint_paragraph(SDL_Surface* s, int x, int y, int width, const std::string& text, const Lettering& l, int line_h) {
  // Wrapping counts characters: with face width 5, spacing 1, scale 1 and width 100, advance is 6
  // and per_line is (100 + 1) / 6 = 16, the extra spacing allowing for the last glyph needing
  // none.
  const int advance = (face_width(l.face) + l.spacing) * l.scale;
  const size_t per_line = static_cast<size_t>(std::max(1, (width + l.spacing * l.scale) / advance));
  std::string line, word;
  auto flush_line = [&]() {
    paint_text(s, x, y, line, l);
    y += line_h;
    line.clear();
  };
  auto add_word = [&]() {
    if (word.empty()) return;
    // A word moves to a new line only when the line already holds something, so a word longer than
    // per_line is painted whole on a line of its own.
    if (!line.empty() && line.size() + 1 + word.size() > per_line) flush_line();
    line += line.empty() ? word : " " + word;
    word.clear();
  };
  for (char ch : text) {
    if (ch == ' ' || ch == '\n') {
      add_word();
      // A newline always flushes, so two in a row leave an empty line.
      if (ch == '\n') flush_line();
    } else {
      word += ch;
    }
  }
  add_word();
  if (!line.empty()) flush_line();
  // The result is the y just below the last painted line.
  return y;
}

namespace {

// Sprite 34 comes from its own sheet; every other sprite comes from the main one.
SDL_Surface* sheet_for(int sprite) { return sprite == 34 ? generated_booty_sheet() : generated_sheet(); }

int fit_scale(int fw, int fh, int w, int h, int max_scale) {
  int scale = 1;
  while (scale < max_scale && fw * (scale + 1) <= w && fh * (scale + 1) <= h) ++scale;
  return scale;
}

// Whole-step enlargement while it fits; a picture too big for the box is
// shrunk to fit instead, keeping its shape.
int draw_fitted(SDL_Surface* s, SDL_Surface* sheet, GenFrame f, int x, int y, int w, int h, int max_scale) {
  if (f.w <= w && f.h <= h) {
    const int scale = fit_scale(f.w, f.h, w, h, max_scale);
    blit_frame(s, sheet, f, x + (w - f.w * scale) / 2, y + (h - f.h * scale) / 2, scale);
    return scale;
  }
  // The smaller of the two ratios keeps the picture's shape; the 1 returned means no enlargement.
  const double k = std::min(double(w) / f.w, double(h) / f.h);
  const int dw = std::max(1, iround(f.w * k)), dh = std::max(1, iround(f.h * k));
  blit_frame_sized(s, sheet, f, x + (w - dw) / 2, y + (h - dh) / 2, dw, dh);
  return 1;
}

// The bounding box of everything not fully transparent.
GenFrame used_area(SDL_Surface* s) {
  // The bounds start inverted, so the first visible pixel sets them; a surface with none gives an
  // empty frame.
  int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      if (get_pixel(s, x, y).a) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      }
  if (x1 < 0) return GenFrame{0, 0, 0, 0};
  return GenFrame{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

void place(SDL_Surface* s, int sprite, int frame, int x, int y) {
  blit_frame(s, sheet_for(sprite), generated_frame(sprite, frame), x, y);
}

void centre(SDL_Surface* s, int sprite, int x, int y) {
  const GenFrame f = generated_frame(sprite, 0);
  place(s, sprite, 0, x - f.w / 2, y - f.h / 2);
}

// A pie sector as the game's wing draws it: degrees clockwise from +x.
void fill_pie(SDL_Surface* s, int cx, int cy, int r, int a0, int a1, Rgb c) {
  for (int dy = -r; dy <= r; ++dy) {
    for (int dx = -r; dx <= r; ++dx) {
      if (dx * dx + dy * dy > r * r) continue;
      // atan2 with y growing downwards makes angles increase clockwise; they are moved into 0..360
      // and only those inside a0..a1, ends included, are filled.
      double a = std::atan2(dy, dx) * 180.0 / 3.14159265;
      if (a < 0) a += 360.0;
      if (a >= a0 && a <= a1) put_pixel(s, cx + dx, cy + dy, c);
    }
  }
}

void compose_bee(SDL_Surface* t, int state, int bx, int by) {
  using namespace bee_pieces;
  // Layer order: body, legs, tongue when sipping, the state's two pieces, the mood overlay, wing
  // sectors, wing edge, then the fired dots.
  centre(t, SPRITE_BEE_BODY, bx, by);
  const GenFrame legs = generated_frame(SPRITE_BEE_LEGS, 0);
  place(t, SPRITE_BEE_LEGS, 0, bx + LEGS.dx, by - legs.h / 2 + LEGS.dy);
  if (state == BUG_SIPPING) {
    const int reach = 46;
    const int x = bx + TONGUE_X, top = by + TONGUE_TOP;
    // The tongue is a three-pixel column, black, green, black, reaching 46 px below the bee's
    // centre, with its tip sprite at the end.
    draw_line(t, x, top, x, by + reach - 1, Rgb(0, 0, 0));
    draw_line(t, x + 1, top, x + 1, by + reach, Rgb(0x13, 0xC1, 0x13));
    draw_line(t, x + 2, top, x + 2, by + reach - 1, Rgb(0, 0, 0));
    place(t, SPRITE_TONGUE_TIP, 0, bx + TONGUE_TIP.dx, by + reach + TONGUE_TIP.dy);
  }
  const Pieces& p = for_state(static_cast<int16_t>(state));
  centre(t, p.a_sprite, bx + p.a.dx, by + p.a.dy);
  centre(t, p.b_sprite, bx + p.b.dx, by + p.b.dy);
  if (state == BUG_SIPPING) place(t, overlay_for(MOOD_FED), 0, bx + MOOD.dx, by + MOOD.dy);
  const int cx = bx + WING.centre.dx, cy = by + WING.centre.dy;
  // The whole wing sector is a faint white, and one step-wide sector from first + step to first +
  // 2 * step is tinted blue over it.
  fill_pie(t, cx, cy, WING.radius, WING.start, WING.end, Rgb(255, 255, 255, 0x40));
  fill_pie(t, cx, cy, WING.radius, WING.first + WING.step, WING.first + 2 * WING.step, Rgb(0, 0, 255, 0x30));
  place(t, SPRITE_BEE_WING_EDGE, 0, bx + WING_EDGE.dx, by + WING_EDGE.dy);
  if (state == BUG_FIRE_AHEAD) {
    for (int k = 0; k < 2; ++k) {
      // Two green dots outlined in black, 26 px apart, ahead of the bee.
      fill_circle(t, bx + 96 + 26 * k, by - 14, 3, Rgb(0, 0, 0));
      fill_circle(t, bx + 96 + 26 * k, by - 14, 2, Rgb(0x13, 0xC1, 0x13));
    }
  }
}

// The spider as the game stands it: body, left legs, and the right legs
// mirrored from the other walking frame.
void compose_spider(SDL_Surface* t, int sx, int sy) {
  const GenFrame body = generated_frame(28, 0), left = generated_frame(29, 0), right = generated_frame(30, 0);
  centre(t, 28, sx, sy);
  place(t, 29, 0, sx - body.w / 2 - left.w + 2, sy - body.h / 2);
  // The mirrored legs begin 5 px inside the body's right edge, so they overlap it.
  blit_frame_flipped(t, generated_sheet(), right, sx + body.w / 2 - 6 + 1, sy - body.h / 2);
}

int fit_composed(SDL_Surface* s, void (*compose)(SDL_Surface*, int, int), int x, int y, int w, int h, int max_scale) {
  // The scratch surface leaves room around the anchor (130, 120) before the picture is cropped to
  // its used area.
  SDL_Surface* t = new_rgba_surface(320, 240);
  if (!t) return 0;
  compose(t, 130, 120);
  const GenFrame used = used_area(t);
  // Returns 0 when the composed picture left nothing visible.
  const int scale = used.w > 0 ? draw_fitted(s, t, used, x, y, w, h, max_scale) : 0;
  SDL_FreeSurface(t);
  return scale;
}

}  // namespace

int paint_game_spider_fit(SDL_Surface* s, int x, int y, int w, int h, int max_scale) {
  // Returns 0 when the main sheet is missing or frame 0 of sprite 28 is empty.
  if (!generated_sheet() || generated_frame(28, 0).w <= 0) return 0;
  return fit_composed(s, compose_spider, x, y, w, h, max_scale);
}

int paint_sprite_fit(SDL_Surface* s, int sprite, int frame, int x, int y, int w, int h, int max_scale) {
  const GenFrame f = generated_frame(sprite, frame);
  SDL_Surface* sheet = sheet_for(sprite);
  // Returns 0 for a missing sheet or an empty frame.
  if (!sheet || f.w <= 0 || f.h <= 0) return 0;
  return draw_fitted(s, sheet, f, x, y, w, h, max_scale);
}

int paint_game_bee_fit(SDL_Surface* s, int state, int x, int y, int w, int h, int max_scale) {
  // Returns 0 when the main sheet is missing or frame 0 of sprite 3 is empty.
  if (!generated_sheet() || generated_frame(3, 0).w <= 0) return 0;
  SDL_Surface* t = new_rgba_surface(320, 240);
  if (!t) return 0;
  compose_bee(t, state, 130, 120);
  const GenFrame used = used_area(t);
  int scale = 0;
  if (used.w > 0) scale = draw_fitted(s, t, used, x, y, w, h, max_scale);
  SDL_FreeSurface(t);
  return scale;
}
