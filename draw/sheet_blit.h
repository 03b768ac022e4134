// A faster SDL_BlitSurface for the one case that fills a frame: a sheet with
// per-pixel alpha, one byte per channel, blended onto a 3-byte screen; and for
// the font, a 3-byte colour-keyed picture onto a screen of its layout. It
// clips, writes the destination rectangle back and returns exactly as
// SDL_BlitSurface does, and every pixel comes out as SDL's own blend would
// make it; any other pair of surfaces goes to SDL_BlitSurface itself.
#pragma once

struct SDL_Surface;
struct SDL_Rect;

int blit_surface(SDL_Surface* src, SDL_Rect* src_rect, SDL_Surface* dst, SDL_Rect* dst_rect);

// The mirrored blit (draw.h's blit_mirrored: source column c lands on
// destination x + w - c, each column clipped as its own blit) in one pass,
// when blit_surface would take its own path; false when it leaves it undone.
bool blit_mirrored_fast(SDL_Surface* src, const SDL_Rect* src_rect, SDL_Surface* dst, const SDL_Rect* dst_rect);

// A sheet that stays as it is from here on (the game's sprite sheets, once
// loaded) may be prepared: blit_surface then keeps a copy of it in the
// screen's byte order and where its clear and opaque runs lie, and copies
// opaque runs whole. Forget it before changing or freeing it.
void sheet_blit_prepare(SDL_Surface* sheet);
void sheet_blit_forget(SDL_Surface* sheet);

// Whether blit_surface takes its own path for this pair (after checking, once
// per pair of pixel formats, that it blends exactly as the SDL in use does).
bool sheet_blit_handles(SDL_Surface* src, SDL_Surface* dst);
// Tests switch the own path off to compare with SDL's.
void sheet_blit_enable(bool on);
// Tests switch the four-pixel path (on processors that have it) off to check
// the plain one too.
void sheet_blit_vector(bool on);
