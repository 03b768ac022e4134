// The sprite table: frame rectangles on the sprite sheet, by sprite number.
// The content reader fills it; the simulation reads sizes and hot boxes from
// it and the drawing cuts frames with it. Plain data: no SDL here.
#pragma once

#include <cstdint>

// Same layout as SDL_Rect, so a frame can be handed to a blit as it is.
struct Rect {
  int16_t x, y;
  uint16_t w, h;
};
static_assert(sizeof(Rect) == 8);

struct Sprite {
  int16_t hot_left;
  int16_t hot_top;
  int16_t hot_right;
  int16_t hot_bottom;
  int16_t aux1;         // the sprite file's three auxiliary values: kept, read by no rule
  int16_t frame_count;
  int16_t aux2;
  int16_t aux3;
  Rect* frames;  // frame_count + 1 rectangles, zero-filled
};

extern Sprite* Sprites;  // sprite_count + 1 records, zero-filled
extern int16_t sprite_count;

// Frame k of sprite n, or an all-zero rectangle when the table has no such
// sprite or frame: a bad number from a data or save file reads as 0 by 0.
const Rect& sprite_frame(int n, int k = 0);
// Sprite n, or an all-zero sprite when the table has no such sprite.
const Sprite& sprite_info(int n);
