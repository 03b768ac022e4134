// The bee, its stingers in flight, and the burst where a stinger struck.
// The bee drawing is the one layer that moves the world on: it animates the
// wing and the mood overlay, so it runs once per shown frame.
#include <SDL.h>
#include <SDL_gfxPrimitives.h>

#include "world/sprite_table.h"
#include "draw/bee_pieces.h"
#include "draw/draw.h"
#include "draw/pie.h"
#include "world/world.h"

namespace {

constexpr uint32_t WING_WHITE = 0xFFFFFF40;
constexpr uint32_t WING_BLUE = 0x0000FF30;

using namespace bee_pieces;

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
  const int x = bx + TONGUE_X, top = by + TONGUE_TOP;
  line(screen, x, top, x, by + reach - 1, BLACK);
  line(screen, x + 1, top, x + 1, by + reach, STINGER_GREEN);
  line(screen, x + 2, top, x + 2, by + reach - 1, BLACK);
  blit_placed(screen, sheet, SPRITE_TONGUE_TIP, 0, bx + TONGUE_TIP.dx, by + reach + TONGUE_TIP.dy);
}

void draw_wing(SDL_Surface* screen, SDL_Surface* sheet, int bx, int by) {
  const int16_t cx = wrap16(bx + WING.centre.dx), cy = wrap16(by - Vport.y + WING.centre.dy);
  if (screen) filled_pie(screen, cx, cy, WING.radius, WING.start, WING.end, WING_WHITE);
  if (Bug.wing > WING.last || Bug.wing < WING.first) Bug.wing = WING.first;
  if (screen) filled_pie(screen, cx, cy, WING.radius, Bug.wing, wrap16(Bug.wing + WING.step), WING_BLUE);
  Bug.wing = wrap16(Bug.wing + WING.step);
  blit_placed(screen, sheet, SPRITE_BEE_WING_EDGE, 0, bx + WING_EDGE.dx, by + WING_EDGE.dy);
}

void draw_stingers(SDL_Surface* screen) {
  for (const Shot& s : Stingers) {
    if (s.kind != SHOT_STINGER) continue;
    const int x = s.x - Vport.x;
    disc(screen, x, s.y, 2, STINGER_GREEN);
    ring(screen, x, s.y, 3, BLACK);
  }
}

// After a lost life the bee flashes white every other frame while what hit
// it is marked.
constexpr uint32_t FLASH_WHITE = 0xFFFFFFD0;
constexpr int FLASH_RADIUS = 26;

// In GENTLE's safe time, once the flash is over, the bee blinks: two frames
// shown, two hidden. A hidden bee still moves its wing and mood on.
bool blinked_out() { return safe_ticks > 0 && LastHit.ticks == 0 && (safe_ticks / 2) % 2 == 1; }

}  // namespace

void draw_bee(SDL_Surface* shown, SDL_Surface* sheet) {
  SDL_Surface* const screen = blinked_out() ? nullptr : shown;
  const int bx = wrap16(Bug.x - Vport.x), by = Bug.y;
  const int16_t state = Bug.state;
  blit_centred(screen, sheet, SPRITE_BEE_BODY, 0, bx, by);
  if (state != BUG_CAUGHT)
    blit_placed(screen, sheet, SPRITE_BEE_LEGS, 0, bx + LEGS.dx, by - (sprite_frame(SPRITE_BEE_LEGS).h >> 1) + LEGS.dy);
  if (state == BUG_SIPPING && Bug.reach != 0) draw_tongue(screen, sheet, bx, by);
  if (state == BUG_DYING) Bug.mood = MOOD_DYING;
  if (state == BUG_HELD) Bug.mood = MOOD_GRABBED;

  const int overlay = overlay_for(Bug.mood);
  if (overlay) Bug.mood_frame = Bug.mood_frame == 0 ? 1 : 0;

  const Pieces& p = for_state(state);
  blit_centred(screen, sheet, p.a_sprite, 0, bx + p.a.dx, by + p.a.dy);
  blit_centred(screen, sheet, p.b_sprite, 0, bx + p.b.dx, by + p.b.dy);
  if (overlay) blit_placed(screen, sheet, overlay, Bug.mood_frame, bx + MOOD.dx, by + MOOD.dy);
  if (state != BUG_DYING && state != BUG_CAUGHT) draw_wing(screen, sheet, bx, by);
  if (LastHit.ticks % 2 == 1) disc(screen, bx, by, FLASH_RADIUS, FLASH_WHITE);
  draw_stingers(shown);
  draw_hit_mark(shown);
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
