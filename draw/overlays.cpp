// The layers that belong to particular states: the lives row, the goal of the
// homecoming, the sweeper of the dying bee, the carrier of the blown-away bee
// and the white fade before the results.
#include <SDL.h>
#include <SDL_gfxPrimitives.h>

#include <cstdint>
#include <cstdio>

#include "world/sprite_table.h"
#include "draw/draw.h"
#include "draw/sheet_blit.h"
#include "platform/platform.h"
#include "world/world.h"

namespace {

constexpr uint32_t LIFE_GREEN = 0x1BBC1BFF;
constexpr int FADE_STEPS = 79;
constexpr uint32_t FADE_PERIOD_MS = 21;


// Frame 0 of sprite n, trimmed to the screen edges; nothing when trimmed away.
void blit_clipped(SDL_Surface* screen, SDL_Surface* sheet, int n, int x, int y) {
  const Rect& f = sprite_frame(n);
  SDL_Rect src = {f.x, f.y, f.w, f.h};
  SDL_Rect dst = {wrap16(x), wrap16(y), f.w, f.h};
  if (clip_to_screen(&src, &dst) != 0) return;
  if (blit_surface(sheet, &src, screen, &dst) < 0) report_blit_failure();
}

}  // namespace

// Dots past the right edge of the screen would never show, so the row stops
// there however many lives the bee has.
void draw_lives(SDL_Surface* screen, SDL_Surface* sheet) {
  if (!screen) return;
  blit_placed(screen, sheet, SPRITE_LIVES, 0, 10, 210);
  const int y = 223;
  for (int i = 0, x = 19; i < Bug.lives && x - 4 < SCREEN_W; ++i, x += 9) {
    filledCircleColor(screen, wrap16(x), y, 3, LIFE_GREEN);
    circleColor(screen, wrap16(x), y, 4, BLACK);
  }
}

// The goal's garden x is 32-bit; its screen x keeps the low 16 bits of the
// difference, taken without signed overflow.
void draw_goal(SDL_Surface* screen, SDL_Surface* booty_sheet) {
  if (Goal.x >= Vport.x + Vport.w) return;
  const uint32_t x = static_cast<uint32_t>(Goal.x) - static_cast<uint32_t>(Vport.x);
  blit_placed(screen, booty_sheet, SPRITE_GOAL, 0, wrap16(static_cast<int32_t>(x)), wrap16(Goal.y));
}

void draw_sweeper(SDL_Surface* screen, SDL_Surface* sheet) {
  if (!screen || !sheet) return;
  const int x = Sweeper.x - Vport.x;
  const Rect& f = sprite_frame(SPRITE_SWEEPER);
  blit_clipped(screen, sheet, SPRITE_SWEEPER, x - (f.w >> 1), Sweeper.y - (f.h >> 1));
  blit_clipped(screen, sheet, SPRITE_SWEEPER_TAIL, x - 4, Sweeper.y + 14);
}

// The carrier's two halves enclose the bee: the left one behind it, the
// mirrored one in front, with the top piece over the upper left.
void draw_blown_away(SDL_Surface* screen, SDL_Surface* sheet) {
  const int bx = wrap16(Bug.x - Vport.x), by = Bug.y;
  blit_placed(screen, sheet, SPRITE_CARRIER_HALF, 0, bx - 52, by - 43);
  draw_bee(screen, sheet);
  const Rect& f = sprite_frame(SPRITE_CARRIER_HALF);
  SDL_Rect src = {f.x, f.y, f.w, f.h};
  SDL_Rect dst = {wrap16(bx - 7), wrap16(by - 43), f.w, f.h};
  if (blit_mirrored(sheet, &src, screen, &dst) < 0) report_blit_failure();
  blit_placed(screen, sheet, SPRITE_CARRIER_TOP, 0, bx - 78, by - 75);
}

void fade_to_white(SDL_Surface* screen) {
  if (!screen) return;
  for (int a = 1; a <= FADE_STEPS; ++a) {
    boxRGBA(screen, 0, 0, SCREEN_W, SCREEN_H, 255, 255, 255, static_cast<Uint8>(a));
    SDL_Flip(screen);
    SDL_Delay(frame_time_left(FADE_PERIOD_MS));
  }
}
