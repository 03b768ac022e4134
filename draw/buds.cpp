// The buds in view, each with its stalk or stem, its burst, its label and its
// pollen marker; then the shots the buds have fired.
#include <SDL.h>
#include <SDL_gfxPrimitives.h>

#include <cstdio>

#include "world/sprite_table.h"
#include "draw/draw.h"
#include "draw/sheet_blit.h"
#include "world/world.h"

namespace {

constexpr uint32_t STALK_GREEN = 0x0B6806FF;
constexpr uint32_t SNAPPER_GREEN = 0x26B526FF;
constexpr uint32_t POLLEN_YELLOW = 0xEBCD0BFF;
// Every plant shot is drawn hot orange inside a near-black rim: nothing
// friendly in the garden (pollen, sparkles, stingers, bursts) uses it, and the
// rim keeps it readable against sky, petals and leaves alike.
constexpr uint32_t SHOT_ORANGE = 0xFF6A00FF;
constexpr uint32_t SHOT_HALO = 0xFF6A0050;
constexpr uint32_t SHOT_RIM = 0x2A0A00FF;
constexpr int16_t BURST_SHOWN_UNTIL = 19;
// The mark round what took a life: red, unlike any shot or pickup.
constexpr uint32_t MARK_RED = 0xFF1030FF;
constexpr int MARK_SHOT_RADIUS = 13;
constexpr int MARK_SPIDER_RADIUS = 24;

// Swaying stalks hang from the bottom edge of the bud's picture.
struct Stalk {
  int16_t kind;
  int dx;
  int width;
};
constexpr Stalk SWAYING_STALKS[] = {
    {BUD_SHOOTER, 14, 4},
    {BUD_PUFFER, -2, 5},
    {BUD_POLLEN_25, -2, 2},
    {BUD_POLLEN_50, -6, 3},
};


void line(SDL_Surface* screen, int x1, int y1, int x2, int y2, uint32_t colour) {
  lineColor(screen, wrap16(x1), wrap16(y1), wrap16(x2), wrap16(y2), colour);
}

// A tile narrowed to nothing by the left edge, or of no height, draws nothing.
void draw_dropper_stem(SDL_Surface* screen, SDL_Surface* sheet, const Bud& bud, int bx) {
  const Rect& tile = sprite_frame(BUD_DROPPER_STEM);
  SDL_Rect src = {tile.x, tile.y, tile.w, tile.h};
  int x = wrap16(bx + (tile.w >> 1));
  if (x < 0) {
    if (tile.w + x <= 0) return;
    src.x = wrap16(src.x - x);
    src.w = wrapu16(tile.w + x);
    x = 0;
  }
  if (tile.h == 0) return;
  for (int y = wrap16(bud.y - (sprite_frame(BUD_DROPPER).h >> 1)); y < Garden.height; y += tile.h) {
    SDL_Rect s = src;
    SDL_Rect d = {wrap16(x), wrap16(y), src.w, src.h};
    if (blit_surface(sheet, &s, screen, &d) < 0) report_blit_failure();
  }
}

void draw_home_back(SDL_Surface* screen, SDL_Surface* sheet, int bx, int by) {
  const Rect& f = sprite_frame(BUD_SPIDER_HOME);
  const int16_t x = wrap16(bx - (f.w >> 1) - 28), y = wrap16(by - (f.h >> 1));
  SDL_Rect src = {f.x, f.y, f.w, f.h};
  SDL_Rect dst = {x, y, f.w, f.h};
  if (sheet && blit_mirrored(sheet, &src, screen, &dst) < 0) report_blit_failure();
  draw_web(screen, x, y);
}

void draw_kind_piece(SDL_Surface* screen, SDL_Surface* sheet, const Bud& bud, int bx, int by) {
  const Rect& f = sprite_frame(bud.kind);
  for (const Stalk& s : SWAYING_STALKS)
    if (s.kind == bud.kind) {
      const int x = bx + s.dx, y = by + (f.h >> 1);
      draw_stalk(screen, x, y, x, SCREEN_H, s.width, bud.sway, STALK_GREEN);
      return;
    }
  if (bud.kind == BUD_SNAPPER) {
    const int foot = bud.start_x - Vport.x + (f.w >> 1) - 32;
    draw_stalk(screen, bx + (f.w >> 1) - 32, by, foot, SCREEN_H, 14, 0, SNAPPER_GREEN);
  } else if (bud.kind == BUD_DROPPER) {
    if (sheet) draw_dropper_stem(screen, sheet, bud, bx);
  } else if (bud.kind == BUD_SPIDER_HOME) {
    draw_home_back(screen, sheet, bx, by);
  }
}

bool in_view(const Bud& bud) {
  const Rect& f = sprite_frame(bud.kind);
  const int16_t x1 = wrap16(bud.x - (f.w >> 1)), y1 = wrap16(bud.y - (f.h >> 1));
  return box_in_view(Box{x1, y1, wrap16(x1 + f.w), wrap16(y1 + f.h)}) != 0;
}

void draw_bud_extras(SDL_Surface* screen, const Bud& bud, int bx, int by) {
  if (bud.burst <= BURST_SHOWN_UNTIL) draw_burst(screen, bud.burst_x - Vport.x, bud.burst_y, bud.burst, STINGER_GREEN, 1);
  if (bud.timer != 0 && bud.value != bud.pollen) {
    char label[8];
    std::snprintf(label, sizeof label, "%d", bud.value);
    draw_text(screen, bx - 10, by - 10, label, -1, FONT_BUD_VALUE);
  }
  if (bud.pollen != 0 && bud.pollen == bud.value) pixelColor(screen, wrap16(bx - 4), wrap16(by - 4), POLLEN_YELLOW);
}

}  // namespace

int16_t draw_buds(SDL_Surface* screen, SDL_Surface* sheet) {
  if (!screen) return 0;
  int16_t result = 0;
  for (int16_t i = 0; Buds && i < bud_count; ++i) {
    const Bud& bud = Buds[i];
    if (!in_view(bud)) continue;
    const int bx = wrap16(bud.x - Vport.x), by = bud.y;
    draw_kind_piece(screen, sheet, bud, bx, by);
    if (bud.kind == BUD_SPIDER_HOME)
      result = i;
    else
      blit_centred(screen, sheet, bud.kind, (bud.kind == BUD_SNAPPER && bud.mode == BUD_RELEASED) ? 1 : 0, bx, by);
    draw_bud_extras(screen, bud, bx, by);
  }
  draw_plant_shots(screen);
  return result;
}

// An index outside the bud array (it only ever comes from draw_buds) draws nothing.
void draw_bud_sprite(SDL_Surface* screen, SDL_Surface* sheet, int16_t index) {
  if (!Buds || index < 0 || index >= bud_count) return;
  const Bud& bud = Buds[index];
  blit_centred(screen, sheet, bud.kind, 0, wrap16(bud.x - Vport.x), bud.y);
}

void draw_stalk(SDL_Surface* screen, int x1, int y1, int x2, int y2, int width, int wiggle, uint32_t colour) {
  if (!screen) return;
  if (wiggle == 0) {
    line(screen, x1 - 1, y1, x2 - 1, y2, BLACK);
    for (int i = 0; i < width; ++i) line(screen, x1 + i, y1, x2 + i, y2, colour);
    line(screen, x1 + width, y1, x2 + width, y2, BLACK);
    return;
  }
  draw_zigzag(screen, x1 - 1, y1, y2, BLACK, wiggle, wiggle);
  for (int i = 0; i < width; ++i) draw_zigzag(screen, x1 + i, y1, y2, colour, wiggle, wiggle);
  draw_zigzag(screen, x1 + width, y1, y2, BLACK, wiggle, wiggle);
}

// A step of 0 or less (a bent stem read from a damaged save) could never reach
// the end row; only the opening half stroke is drawn then.
void draw_zigzag(SDL_Surface* screen, int x, int y, int y_end, uint32_t colour, int span, int step) {
  if (!screen) return;
  const int half = span / 2, hs = step / 2;
  const int left = x - half, right = x + half;
  int yc = y + hs;
  line(screen, x, y, left, yc, colour);
  if (step <= 0) return;
  while (yc < y_end - hs) {
    line(screen, left, yc, right, yc + step, colour);
    line(screen, right, yc + step, left, yc + 2 * step, colour);
    yc += 2 * step;
  }
}

// A seed is a hot ball in a dark rim with a glow round it, a drop a small hot
// bead, a spore a spiky burr: all unlike the white twinkle of a sparkle.
void draw_plant_shots(SDL_Surface* screen) {
  if (!screen) return;
  for (const Shot& s : PlantShots) draw_plant_shot(screen, s.kind, wrap16(s.x - Vport.x), s.y);
}

void draw_plant_shot(SDL_Surface* screen, int16_t kind, int16_t sx, int16_t sy) {
  if (!screen) return;
  if (kind == BUD_SHOOTER) {
    filledCircleColor(screen, sx, sy, 11, SHOT_HALO);
    filledCircleColor(screen, sx, sy, 5, SHOT_ORANGE);
    circleColor(screen, sx, sy, 6, SHOT_RIM);
    circleColor(screen, sx, sy, 7, SHOT_RIM);
  } else if (kind == BUD_DROPPER) {
    filledCircleColor(screen, sx, sy, 3, SHOT_ORANGE);
    circleColor(screen, sx, sy, 4, SHOT_RIM);
  } else if (kind == BUD_PUFFER) {
    line(screen, sx - 5, sy - 5, sx + 5, sy + 5, SHOT_RIM);
    line(screen, sx - 5, sy + 5, sx + 5, sy - 5, SHOT_RIM);
    line(screen, sx, sy - 7, sx, sy + 7, SHOT_RIM);
    line(screen, sx - 7, sy, sx + 7, sy, SHOT_RIM);
    filledCircleColor(screen, sx, sy, 3, SHOT_ORANGE);
    circleColor(screen, sx, sy, 4, SHOT_RIM);
  }
}

// Red and white by turns, each inside a black line so it shows on any ground.
void draw_hit_mark(SDL_Surface* screen) {
  if (!screen || LastHit.ticks <= 0) return;
  int cx = 0, cy = 0, r = 0;
  switch (LastHit.what) {
    case HIT_BUD: {
      if (!Buds || LastHit.bud < 0 || LastHit.bud >= bud_count) return;
      const Bud& b = Buds[LastHit.bud];
      const Rect& f = sprite_frame(b.kind);
      cx = b.x - Vport.x;
      cy = b.y;
      r = (f.w > f.h ? f.w : f.h) / 2 + 4;
      break;
    }
    case HIT_SHOT:
      cx = LastHit.x - Vport.x;
      cy = LastHit.y;
      r = MARK_SHOT_RADIUS;
      draw_plant_shot(screen, LastHit.kind, wrap16(cx), wrap16(cy));
      break;
    case HIT_SPIDER:
      cx = Spider.x - Vport.x;
      cy = Spider.y + 4;
      r = MARK_SPIDER_RADIUS;
      break;
    default: return;
  }
  const uint32_t colour = LastHit.ticks % 2 == 1 ? MARK_RED : WHITE;
  circleColor(screen, wrap16(cx), wrap16(cy), wrap16(r - 1), BLACK);
  circleColor(screen, wrap16(cx), wrap16(cy), wrap16(r), colour);
  circleColor(screen, wrap16(cx), wrap16(cy), wrap16(r + 1), colour);
  circleColor(screen, wrap16(cx), wrap16(cy), wrap16(r + 2), BLACK);
}
