// The spider on its thread with its two leg pieces, and the web of the
// spider-home bud.
#include <SDL.h>
#include <SDL_gfxPrimitives.h>

#include <cstdio>

#include "world/sprite_table.h"
#include "draw/draw.h"
#include "world/world.h"

namespace {

// Burst colour used while the spider is on its thread; otherwise STINGER_GREEN is used.
constexpr uint32_t YELLOW = 0xFFDE00FF;
// Screen row where the thread line starts; it runs down to the spider's y.
constexpr int THREAD_TOP = 26;
// The burst is drawn while Spider.burst is at most 9; any larger count hides it.
constexpr int16_t BURST_SHOWN_UNTIL = 9;

// Strand offsets come from the saved garden and may hold any 32-bit value;
// the sum wraps in 16 bits without signed overflow.
int16_t add16(int base, int32_t offset) {
  // Both operands go through uint32_t, so the addition wraps modulo 2^32 instead of overflowing a
  // signed int. Example: base 100 and offset -120 give 0xFFFFFFEC, which wrap16 then reduces.
  return wrap16(static_cast<int32_t>(static_cast<uint32_t>(base) + static_cast<uint32_t>(offset)));
}

// True only in the three thread states and only below row 20. The result decides both whether the
// thread is drawn and the burst's colour and last argument.
bool on_thread() {
  const int16_t s = Spider.state;
  return (s == SPIDER_GOING_HOME || s == SPIDER_FALLING || s == SPIDER_DROPPING) && Spider.y > 20;
}

// Frame 0 draws LEGS on the left and the mirrored LEGS_2 on the right, and any other frame swaps
// them. Example: sx 100, body width 20 and left piece width 12 give left x = 100-10-12+2 = 80, so
// the piece overlaps the body's left edge at 90 by 2 pixels.
void draw_legs(SDL_Surface* screen, SDL_Surface* sheet, int sx, int sy) {
  const Rect& body = sprite_frame(SPRITE_SPIDER_BODY);
  const int left = Spider.frame != 0 ? SPRITE_SPIDER_LEGS_2 : SPRITE_SPIDER_LEGS;
  const int right = Spider.frame != 0 ? SPRITE_SPIDER_LEGS : SPRITE_SPIDER_LEGS_2;
  const int top = sy - (body.h >> 1);
  blit_placed(screen, sheet, left, 0, sx - (body.w >> 1) - sprite_frame(left).w + 2, top);
  const Rect& f = sprite_frame(right);
  SDL_Rect src = {f.x, f.y, f.w, f.h};
  SDL_Rect dst = {wrap16(sx + (body.w >> 1) - 6), wrap16(top), f.w, f.h};
  // A failed mirrored blit is only reported, and the frame goes on.
  if (blit_mirrored(sheet, &src, screen, &dst) < 0) std::fprintf(stderr, "BlitFlop error: %s\n", SDL_GetError());
}

}  // namespace

void draw_spider(SDL_Surface* screen, SDL_Surface* sheet) {
  if (!screen) return;
  // The box spans Vport.x to Vport.x+Vport.w across and Vport.y to Vport.h down, and the spider is
  // skipped unless its point lies in it.
  const Box view = {Vport.x, Vport.y, wrap16(Vport.x + Vport.w), wrap16(Vport.h)};
  if (!point_in_box(Spider.x, Spider.y, view)) return;
  const int sx = wrap16(Spider.x - Vport.x), sy = Spider.y;
  const bool thread = on_thread();
  // The thread is drawn before the body, so the body covers its lower end.
  if (thread) lineColor(screen, wrap16(sx), THREAD_TOP, wrap16(sx), wrap16(sy), WHITE);
  blit_centred(screen, sheet, SPRITE_SPIDER_BODY, 0, sx, sy);
  draw_legs(screen, sheet, sx, sy);
  if (Spider.burst <= BURST_SHOWN_UNTIL)
    draw_burst(screen, Spider.burst_x - Vport.x, Spider.burst_y, Spider.burst, thread ? YELLOW : STINGER_GREEN, thread ? 0 : 1);
}

// Runs two passes over the same strands and skips any with more than 4 hits in both. The first
// joins each strand's two ends to its third point. The second chains those third points, starting
// from web_hub, so a skipped strand's neighbours get joined directly.
void draw_web(SDL_Surface* screen, int x, int y) {
  if (!screen) return;
  for (const WebStrand& s : Web) {
    if (s.hits > 4) continue;
    const int16_t ax = add16(x, s.x3), ay = add16(y, s.y3);
    lineColor(screen, add16(x, s.x1), add16(y, s.y1), ax, ay, WHITE);
    lineColor(screen, add16(x, s.x2), add16(y, s.y2), ax, ay, WHITE);
  }
  int16_t px = add16(x, web_hub[0]), py = add16(y, web_hub[1]);
  for (const WebStrand& s : Web) {
    if (s.hits > 4) continue;
    const int16_t ax = add16(x, s.x3), ay = add16(y, s.y3);
    lineColor(screen, px, py, ax, ay, WHITE);
    px = ax;
    py = ay;
  }
}
