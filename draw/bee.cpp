// The bee, its stingers in flight, and the burst where a stinger struck.
// The bee drawing is the one layer that moves the world on: it animates the
// wing and the mood overlay, so it runs once per shown frame.
#include <SDL.h>
#include <SDL_gfxPrimitives.h>

#include "world/sprite_table.h"
#include "draw/draw.h"
#include "draw/pie.h"
#include "world/world.h"

namespace {

constexpr uint32_t BLACK = 0x000000FF;
constexpr uint32_t GREEN = 0x13C113FF;
constexpr uint32_t WING_WHITE = 0xFFFFFF40;
constexpr uint32_t WING_BLUE = 0x0000FF30;

constexpr int16_t WING_FIRST = 130;
constexpr int16_t WING_LAST = 200;
constexpr int16_t WING_STEP = 20;

// Two pieces centred on offsets from the bee: A changes while the bee fires,
// B lies ahead of the body and follows the firing direction.
struct Pieces {
  int16_t state;
  int a_sprite, a_dx, a_dy;
  int b_sprite, b_dx, b_dy;
};
constexpr Pieces FIRING_PIECES[] = {
    {BUG_FIRE_AHEAD, 11, 31, -38, 8, 66, -14},
    {BUG_FIRE_UP, 11, 31, -38, 9, 63, -26},
    {BUG_FIRE_DOWN, 11, 31, -38, 7, 58, -2},
};
constexpr Pieces RESTING_PIECES = {0, 10, 42, -39, 6, 47, 5};

struct MoodOverlay {
  int16_t mood;
  int sprite;
};
constexpr MoodOverlay MOOD_OVERLAYS[] = {{2, 12}, {11, 14}, {13, 13}, {14, 16}, {15, 15}};

const Pieces& pieces_for(int16_t state) {
  for (const Pieces& p : FIRING_PIECES)
    if (p.state == state) return p;
  return RESTING_PIECES;
}

int overlay_for(int16_t mood) {
  for (const MoodOverlay& m : MOOD_OVERLAYS)
    if (m.mood == mood) return m.sprite;
  return 0;
}

void line(SDL_Surface* screen, int x1, int y1, int x2, int y2, uint32_t colour) {
  if (screen) lineColor(screen, wrap16(x1), wrap16(y1), wrap16(x2), wrap16(y2), colour);
}

void disc(SDL_Surface* screen, int x, int y, int r, uint32_t colour) {
  if (screen) filledCircleColor(screen, wrap16(x), wrap16(y), wrap16(r), colour);
}

void ring(SDL_Surface* screen, int x, int y, int r, uint32_t colour) {
  if (screen) circleColor(screen, wrap16(x), wrap16(y), wrap16(r), colour);
}

void draw_tongue(SDL_Surface* screen, SDL_Surface* sheet, int bx, int by) {
  const int reach = Bug.reach;
  line(screen, bx + 51, by + 18, bx + 51, by + reach - 1, BLACK);
  line(screen, bx + 52, by + 18, bx + 52, by + reach, GREEN);
  line(screen, bx + 53, by + 18, bx + 53, by + reach - 1, BLACK);
  blit_placed(screen, sheet, 32, 0, bx + 44, by + reach);
}

void draw_wing(SDL_Surface* screen, SDL_Surface* sheet, int bx, int by) {
  const int16_t cx = wrap16(bx + 23), cy = wrap16(by - Vport.y - 16);
  if (screen) filled_pie(screen, cx, cy, 72, 130, 211, WING_WHITE);
  if (Bug.wing > WING_LAST || Bug.wing < WING_FIRST) Bug.wing = WING_FIRST;
  if (screen) filled_pie(screen, cx, cy, 72, Bug.wing, wrap16(Bug.wing + WING_STEP), WING_BLUE);
  Bug.wing = wrap16(Bug.wing + WING_STEP);
  blit_placed(screen, sheet, 4, 0, bx - 59, by - 42);
}

void draw_stingers(SDL_Surface* screen) {
  for (const Shot& s : Stingers) {
    if (s.kind != 1) continue;
    const int x = s.x - Vport.x;
    disc(screen, x, s.y, 2, GREEN);
    ring(screen, x, s.y, 3, BLACK);
  }
}

}  // namespace

void draw_bee(SDL_Surface* screen, SDL_Surface* sheet) {
  const int bx = wrap16(Bug.x - Vport.x), by = Bug.y;
  const int16_t state = Bug.state;
  blit_centred(screen, sheet, 3, 0, bx, by);
  if (state != BUG_CAUGHT) blit_placed(screen, sheet, 5, 0, bx - 28, by - (sprite_frame(5).h >> 1) + 29);
  if (state == BUG_SIPPING && Bug.reach != 0) draw_tongue(screen, sheet, bx, by);
  if (state == BUG_DYING) Bug.mood = 15;
  if (state == BUG_HELD) Bug.mood = 14;

  const int overlay = overlay_for(Bug.mood);
  if (overlay) Bug.mood_frame = Bug.mood_frame == 0 ? 1 : 0;

  const Pieces& p = pieces_for(state);
  blit_centred(screen, sheet, p.a_sprite, 0, bx + p.a_dx, by + p.a_dy);
  blit_centred(screen, sheet, p.b_sprite, 0, bx + p.b_dx, by + p.b_dy);
  if (overlay) blit_placed(screen, sheet, overlay, Bug.mood_frame, bx + 33, by - 29);
  if (state != BUG_DYING && state != BUG_CAUGHT) draw_wing(screen, sheet, bx, by);
  draw_stingers(screen);
}

void draw_burst(SDL_Surface* screen, int px, int py, int n, uint32_t colour, int cloud) {
  const int q = n / 4;
  const int drop_y = py + 6 * n;
  if (cloud) {
    disc(screen, px - 4, py - 4, (20 - n) / 4, colour);
    disc(screen, px, py + 4, (20 - n) / 2, colour);
    disc(screen, px + 3, py - 3, (20 - n) / 3, colour);
  }
  disc(screen, px, drop_y, q + 1, BLACK);
  line(screen, px - 1, py, px - q - 1, drop_y, BLACK);
  for (int i = px - q; i < px + q; ++i) line(screen, px, py, i, drop_y, colour);
  line(screen, px + 1, py, px + q + 1, drop_y, BLACK);
  disc(screen, px, drop_y, q, colour);
}
