// The flowerbed: one vertical strip per flower across the screen, backdrop
// tiles above the flower, its head, and its stem down to the bottom row.
#include <SDL.h>

#include <cstdio>

#include "world/sprite_table.h"
#include "draw/draw.h"
#include "draw/sheet_blit.h"
#include "world/world.h"

namespace {

constexpr int BOTTOM_ROW = 239;

// Where a strip's pieces come from and go to. A strip that starts left of the
// screen loses its first `shift` source columns; the last strip of a shifted
// row is narrowed by the same amount.
struct Slot {
  int shift;
  int cut;  // columns taken off the piece's full width
  int dst_x;
};

Slot slot_geometry(int j, int slots, int offset, int column_width) {
  if (offset <= 0) return {0, 0, column_width * j};
  if (j == 0) return {offset, offset, 0};
  if (j == slots - 1) return {0, offset, column_width * j - offset};
  return {0, 0, column_width * j - offset};
}

// A piece narrowed to nothing (or less) is left out.
void blit_piece(SDL_Surface* screen, SDL_Surface* sheet, const Rect& frame, int full_w, const Slot& g, int y) {
  const int w = full_w - g.cut;
  if (w <= 0) return;
  SDL_Rect src = {wrap16(frame.x + g.shift), frame.y, wrapu16(w), frame.h};
  SDL_Rect dst = {wrap16(g.dst_x), wrap16(y), src.w, frame.h};
  if (blit_surface(sheet, &src, screen, &dst) < 0) report_blit_failure();
}

// Zero-height tiles would never reach their end row; they are skipped.
void draw_strip(SDL_Surface* screen, SDL_Surface* sheet, const Flower& flower, int p, const Slot& g) {
  const int w = Garden.column_width;
  const Rect& backdrop = sprite_frame(Garden.backdrop_sprite, 0);
  if (backdrop.h > 0)
    for (int y = 0; y < flower.top; y += backdrop.h) blit_piece(screen, sheet, backdrop, w, g, y);
  const Rect& stem = sprite_frame(flower.stem_sprite, p);
  if (stem.h > 0)
    for (int y = wrap16(flower.top + sprite_frame(flower.head_sprite, 0).h); y <= BOTTOM_ROW; y += stem.h)
      blit_piece(screen, sheet, stem, w, g, y);
  const Rect& head = sprite_frame(flower.head_sprite, p);
  blit_piece(screen, sheet, head, head.w, g, flower.top);
}

}  // namespace

// A column width of 0 or less has no strips at all, and a view start that
// points before the flowerbed starts from its first flower, like one past its end.
// A column width that does not divide the screen width gets one more strip,
// so the right edge is never left showing the previous frame.
void draw_garden(SDL_Surface* screen, SDL_Surface* sheet) {
  const int w = Garden.column_width;
  if (!screen || !sheet || !Flowerbed || w <= 0) return;
  int slots = (SCREEN_W + w - 1) / w;
  if (slots <= 0) return;
  int offset = 0;
  int f = Vport.x / w;
  for (int j = 0; j < slots; ++j, ++f) {
    if (f < 0 || f >= flower_count) f = 0;
    const Flower& flower = Flowerbed[f];
    if (j == 0 && flower.x < Vport.x) {
      slots += 2;
      offset = wrap16(Vport.x - flower.x);
    }
    draw_strip(screen, sheet, flower, f % 2, slot_geometry(j, slots, offset, w));
  }
}
