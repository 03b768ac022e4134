// Every picture of the game. Each operation takes its target surface (and the
// sheet it cuts frames from) as arguments; none of them flips except where
// noted, and none reads input. Only draw_bee writes the world (Bug.mood,
// Bug.mood_frame, Bug.wing).
#pragma once

#include <cstdint>

#include "world/numbers.h"

struct SDL_Surface;
struct SDL_Rect;

// ---- the screen and the colours shared by several layers (0xRRGGBBAA) ----
constexpr int SCREEN_W = 320;
constexpr int SCREEN_H = 240;
constexpr uint32_t BLACK = 0x000000FF;
constexpr uint32_t WHITE = 0xFFFFFFFF;
constexpr uint32_t STINGER_GREEN = 0x13C113FF;  // stingers, the tongue, bursts

// ---- blits and pictures ----
// The one line a failed blit leaves on stderr; the drawing then goes on.
void report_blit_failure();
// Frame `frame` of sprite n with its top-left at (x, y); reports a failed blit.
void blit_placed(SDL_Surface* screen, SDL_Surface* sheet, int n, int frame, int x, int y);
// Frame `frame` of sprite n centred on (cx, cy).
void blit_centred(SDL_Surface* screen, SDL_Surface* sheet, int n, int frame, int cx, int cy);
// Mirrored blit, one column at a time; 0 or the first failing column's result.
int16_t blit_mirrored(SDL_Surface* src, const SDL_Rect* src_rect, SDL_Surface* dst, const SDL_Rect* dst_rect);
// Trims src and dst to the left, top and right screen edges; 1 when nothing is left.
int clip_to_screen(SDL_Rect* src, SDL_Rect* dst);
// IMG_Load for a regular file only: a pipe or device in the picture's place
// must not hold the game. Null with SDL's error set when it cannot be loaded.
SDL_Surface* load_picture(const char* path);
// Loads a picture and shows it at once at the top-left of the screen.
// Ends the process (status 0) when the picture cannot be loaded.
void show_picture(SDL_Surface* screen, const char* path);

// ---- scene layers ----
void draw_garden(SDL_Surface* screen, SDL_Surface* sheet);
void draw_bee(SDL_Surface* screen, SDL_Surface* sheet);
void draw_burst(SDL_Surface* screen, int px, int py, int n, uint32_t colour, int cloud);
void draw_spider(SDL_Surface* screen, SDL_Surface* sheet);
void draw_web(SDL_Surface* screen, int x, int y);
void draw_lives(SDL_Surface* screen, SDL_Surface* sheet);
void draw_goal(SDL_Surface* screen, SDL_Surface* booty_sheet);
void draw_sweeper(SDL_Surface* screen, SDL_Surface* sheet);
void draw_blown_away(SDL_Surface* screen, SDL_Surface* sheet);
void fade_to_white(SDL_Surface* screen);
// Returns the index of the last spider-home bud in view, or 0.
int16_t draw_buds(SDL_Surface* screen, SDL_Surface* sheet);
void draw_bud_sprite(SDL_Surface* screen, SDL_Surface* sheet, int16_t index);
void draw_stalk(SDL_Surface* screen, int x1, int y1, int x2, int y2, int width, int wiggle, uint32_t colour);
void draw_zigzag(SDL_Surface* screen, int x, int y, int y_end, uint32_t colour, int span, int step);
void draw_plant_shots(SDL_Surface* screen);
// One plant shot of `kind` centred on the screen point (sx, sy).
void draw_plant_shot(SDL_Surface* screen, int16_t kind, int16_t sx, int16_t sy);
// The ring round what took the bee's last life, while LastHit runs; a shot
// that struck is drawn where it struck, so even one that hit on the tick it
// appeared is seen. draw_bee calls it last.
void draw_hit_mark(SDL_Surface* screen);

// ---- bitmap font: "bmp/alpha.png", one row of glyphs per style ----
struct FontStyle {
  int16_t last_glyph;
  int16_t glyph_width;
  int16_t glyph_height;
  int16_t left;
  int16_t top;
};
extern const FontStyle font_styles[FONT_STYLE_COUNT];
extern SDL_Surface* font_picture;

void load_font();
void free_font();
void reload_font();
void glyph_rect(uint16_t glyph, int style, SDL_Rect* rect);
void draw_text(SDL_Surface* target, int x, int y, const char* text, int highlight, int style);
