// Frame blits, the mirrored blit, the screen clip and full-screen pictures.
// A missing sheet or screen is skipped without a word: the game keeps running
// with that part of the picture absent rather than handing SDL a null surface.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

#include "world/sprite_table.h"
#include "draw/draw.h"
#include "draw/sheet_blit.h"
#include "platform/exit.h"
#include "platform/regular_file.h"
#include "world/world.h"

namespace {

void blit_frame_at(SDL_Surface* screen, SDL_Surface* sheet, const Rect& frame, int16_t x, int16_t y) {
  if (!screen || !sheet) return;
  SDL_Rect src = {frame.x, frame.y, frame.w, frame.h};
  SDL_Rect dst = {x, y, frame.w, frame.h};
  if (blit_surface(sheet, &src, screen, &dst) < 0) report_blit_failure();
}

}  // namespace

void report_blit_failure() { std::fprintf(stderr, "BlitSurface error: %s\n", SDL_GetError()); }

void blit_placed(SDL_Surface* screen, SDL_Surface* sheet, int n, int frame, int x, int y) {
  blit_frame_at(screen, sheet, sprite_frame(n, frame), wrap16(x), wrap16(y));
}

void blit_centred(SDL_Surface* screen, SDL_Surface* sheet, int n, int frame, int cx, int cy) {
  const Rect& f = sprite_frame(n, frame);
  blit_frame_at(screen, sheet, f, wrap16(cx - (f.w >> 1)), wrap16(cy - (f.h >> 1)));
}

// One blit per source column, right to left; column c lands on dst x + w - c,
// so the picture covers the w columns just right of dst x.
int16_t blit_mirrored(SDL_Surface* src, const SDL_Rect* src_rect, SDL_Surface* dst, const SDL_Rect* dst_rect) {
  if (!src || !dst || !src_rect || !dst_rect) return 0;
  if (blit_mirrored_fast(src, src_rect, dst, dst_rect)) return 0;
  const int w = src_rect->w;
  for (int c = w - 1; c >= 0; --c) {
    SDL_Rect s = {wrap16(src_rect->x + c), src_rect->y, 1, src_rect->h};
    SDL_Rect d = {wrap16(dst_rect->x + w - c), dst_rect->y, 1, src_rect->h};
    const int result = blit_surface(src, &s, dst, &d);
    if (result != 0) return wrap16(result);
  }
  return 0;
}

// The widths and heights left are judged as signed numbers: a frame lying
// wholly off the left or top edge is "nothing left", never a width that has
// wrapped round to a huge unsigned value.
int clip_to_screen(SDL_Rect* src, SDL_Rect* dst) {
  int w = src->w, h = src->h, dst_w = dst->w, dst_h = dst->h;
  if (dst->x < 0) {
    src->x = wrap16(src->x - dst->x);
    w += dst->x;
    dst->x = 0;
    dst_w = w;
  }
  if (dst->y < 0) {
    src->y = wrap16(src->y - dst->y);
    h += dst->y;
    dst->y = 0;
    dst_h = h;
  }
  if (dst->x + dst_w > 320) {
    w = 320 - dst->x;
    dst_w = w;
  }
  src->w = wrapu16(w);
  src->h = wrapu16(h);
  dst->w = wrapu16(dst_w);
  dst->h = wrapu16(dst_h);
  return (w <= 0 || h <= 0) ? 1 : 0;
}

SDL_Surface* load_picture(const char* path) {
  SDL_RWops* stream = open_regular_stream(path);
  return stream ? IMG_Load_RW(stream, 1) : nullptr;
}

void show_picture(SDL_Surface* screen, const char* path) {
  SDL_Surface* picture = load_picture(path);
  if (!picture) {
    std::fprintf(stderr, "Error loading %s: %s\n", path, SDL_GetError());
    exit_game(0);
  }
  if (!screen) {
    SDL_FreeSurface(picture);
    return;
  }
  SDL_Surface* converted = SDL_ConvertSurface(picture, screen->format, 0);
  SDL_FreeSurface(picture);
  if (!converted) {
    std::fprintf(stderr, "Error converting %s: %s\n", path, SDL_GetError());
    return;
  }
  if (SDL_BlitSurface(converted, nullptr, screen, nullptr) < 0) report_blit_failure();
  SDL_UpdateRect(screen, 0, 0, converted->w, converted->h);
  SDL_FreeSurface(converted);
}
