// Painted scenery shared by the full-screen pictures: sky, hills, flowers, the
// big cartoon bee, honeycomb, the booklet paper, and the game's own sprites.
#pragma once

#include <string>

#include "tools/gen.h"
#include "tools/text_font.h"
#include "tools/text_paint.h"

struct SDL_Surface;

constexpr int SCREEN_W = 320;
constexpr int SCREEN_H = 240;

void paint_sky(SDL_Surface* s, int y0, int y1, Rgb top, Rgb bottom);
void paint_sun(SDL_Surface* s, int cx, int cy, int r);
void paint_cloud(SDL_Surface* s, int cx, int cy, int size);
// A band of rolling hill from the wave line down to the bottom of the picture.
void paint_hill(SDL_Surface* s, int base_y, int amplitude, double wavelength, double phase, Rgb c);
// A flower standing on the ground at (x, ground_y).
void paint_flower(SDL_Surface* s, int x, int ground_y, int height, int petal_r, Rgb petal, Rgb heart);
void paint_grass(SDL_Surface* s, int y, GenRandom& rnd, Rgb c);
// The big cartoon bee, facing right; `size` is its body length in pixels.
void paint_bee(SDL_Surface* s, int cx, int cy, int size);
void paint_hexagon(SDL_Surface* s, int cx, int cy, int r, Rgb fill, Rgb edge);
void paint_hive(SDL_Surface* s, int cx, int base_y, int size);
// A text in a big face with a vertical ink gradient, outline and drop shadow.
void paint_logo(SDL_Surface* s, int cx, int y, const std::string& text, int scale, Rgb top, Rgb bottom, Rgb edge);

// The booklet page: paper, border and page number (0 for none).
void paint_paper(SDL_Surface* s, int page_number);
// Wraps the text into lines at most `width` pixels wide; returns the y below it.
int paint_paragraph(SDL_Surface* s, int x, int y, int width, const std::string& text, const Lettering& l, int line_h);

// Draws frame `frame` of sprite `sprite` of the game's sheet centred in the box,
// scaled up by whole steps while it fits (at most `max_scale`). Nothing when
// the sprite is not there. Returns the scale used (0 for nothing drawn).
int paint_sprite_fit(SDL_Surface* s, int sprite, int frame, int x, int y, int w, int h, int max_scale = 2);
// Composes the game's bee from its pieces (state 0 flying, 6 firing, 9
// sipping) and draws it centred in the box the same way.
int paint_game_bee_fit(SDL_Surface* s, int state, int x, int y, int w, int h, int max_scale = 2);
// The spider with its legs, drawn the same way.
int paint_game_spider_fit(SDL_Surface* s, int x, int y, int w, int h, int max_scale = 1);
