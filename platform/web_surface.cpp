// The game's surfaces in the browser: plain SDL 1.2 surfaces in the
// program's own memory, as the desktop has them. The browser's SDL keeps
// every surface in a canvas of 4 bytes a pixel, drawn on by canvas calls
// that blend and clip their own way; here the 24-bit screen and every
// picture are bytes the game's own drawing code works on, so it runs as it
// does on the desktop, and the screen is copied to the page's canvas once
// per frame.
//
// Only what the game asks of SDL's surfaces is here: 3- and 4-byte pixels
// of 8-bit channels, colour keys, per-pixel and per-surface alpha; the blits
// and fills themselves are soft_surface.cpp's.
#include "platform/web_surface.h"

#include "platform/soft_surface.h"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// The surface and its format in one block, with what the browser's SDL
// headers (SDL 1.3's) have no field for.
struct Owned {
  SDL_Surface surface;
  SDL_PixelFormat format;
  Uint32 colorkey;
  Uint8 alpha;
};

Owned* owned(SDL_Surface* s) { return reinterpret_cast<Owned*>(s); }
const Owned* owned(const SDL_Surface* s) { return reinterpret_cast<const Owned*>(s); }

SDL_Surface* screen = nullptr;
std::vector<Uint8> canvas_pixels;  // the screen as the canvas takes it, RGBA

bool channel(Uint32 mask, Uint8& shift, Uint8& loss) {
  shift = 0;
  loss = 8;
  if (mask == 0) return true;
  while (!((mask >> shift) & 1)) ++shift;
  // Only whole bytes: the game's pictures and screen have nothing else.
  if ((mask >> shift) != 0xFF || shift % 8 != 0) return false;
  loss = 0;
  return true;
}

SDL_Surface* make_surface(int w, int h, int depth, Uint32 r, Uint32 g, Uint32 b, Uint32 a) {
  if (w < 0 || h < 0 || (depth != 24 && depth != 32)) {
    SDL_SetError("unsupported surface %dx%d at %d bits", w, h, depth);
    return nullptr;
  }
  if (r == 0 && g == 0 && b == 0) r = 0xFF0000, g = 0x00FF00, b = 0x0000FF;
  auto* o = static_cast<Owned*>(std::calloc(1, sizeof(Owned)));
  if (!o) {
    SDL_SetError("out of memory");
    return nullptr;
  }
  SDL_PixelFormat& f = o->format;
  f.BitsPerPixel = static_cast<Uint8>(depth);
  f.BytesPerPixel = static_cast<Uint8>(depth / 8);
  f.Rmask = r, f.Gmask = g, f.Bmask = b, f.Amask = a;
  f.refcount = 1;
  if (!channel(r, f.Rshift, f.Rloss) || !channel(g, f.Gshift, f.Gloss) || !channel(b, f.Bshift, f.Bloss) ||
      !channel(a, f.Ashift, f.Aloss)) {
    std::free(o);
    SDL_SetError("unsupported pixel masks");
    return nullptr;
  }
  SDL_Surface& s = o->surface;
  s.format = &f;
  s.w = w, s.h = h;
  s.pitch = (w * f.BytesPerPixel + 3) & ~3;
  s.clip_rect = SDL_Rect{0, 0, static_cast<Uint16>(w), static_cast<Uint16>(h)};
  s.refcount = 1;
  o->alpha = 255;
  if (w > 0 && h > 0) {
    s.pixels = std::calloc(static_cast<size_t>(s.pitch) * static_cast<size_t>(h), 1);
    if (!s.pixels) {
      std::free(o);
      SDL_SetError("out of memory");
      return nullptr;
    }
  }
  return &s;
}

BlitStyle style_of(const SDL_Surface* s) {
  BlitStyle style;
  style.keyed = (s->flags & SDL_SRCCOLORKEY) != 0;
  style.key = owned(s)->colorkey;
  style.blended = (s->flags & SDL_SRCALPHA) != 0;
  style.alpha = owned(s)->alpha;
  return style;
}

Uint16 clamp_size(int v) { return static_cast<Uint16>(std::clamp(v, 0, 65535)); }

}  // namespace

Uint8 web_surface_alpha(const SDL_Surface* s) { return owned(s)->alpha; }

Uint32 web_surface_colorkey(const SDL_Surface* s) { return owned(s)->colorkey; }

extern "C" {

SDL_Surface* SDL_CreateRGBSurface(Uint32 flags, int w, int h, int depth, Uint32 r, Uint32 g, Uint32 b, Uint32 a) {
  SDL_Surface* s = make_surface(w, h, depth, r, g, b, a);
  // As SDL 1.2: a surface with an alpha channel blends by it from the start.
  if (s && a) s->flags |= SDL_SRCALPHA;
  (void)flags;
  return s;
}

void SDL_FreeSurface(SDL_Surface* s) {
  if (!s || s == screen) return;
  if (!(s->flags & SDL_PREALLOC)) std::free(s->pixels);
  std::free(owned(s));
}

SDL_Surface* SDL_SetVideoMode(int w, int h, int bpp, Uint32 flags) {
  (void)bpp, (void)flags;
  if (screen) {
    SDL_Surface* old = screen;
    screen = nullptr;
    SDL_FreeSurface(old);
  }
  // The screen is the desktop's: 3 bytes a pixel, red in the high byte.
  screen = make_surface(w, h, 24, 0xFF0000, 0x00FF00, 0x0000FF, 0);
  if (!screen) return nullptr;
  canvas_pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 255);
  // clang-format off
  EM_ASM({
    var canvas = Module['canvas'];
    if (!canvas) return;
    canvas.width = $0;
    canvas.height = $1;
    var copy = {};
    copy.ctx = canvas.getContext('2d');
    copy.image = copy.ctx.createImageData($0, $1);
    Module['screenCopy'] = copy;
  }, w, h);
  // clang-format on
  return screen;
}

SDL_Surface* SDL_GetVideoSurface() { return screen; }

// The game's full-screen key does what the page's button does: the browser's
// SDL would make the canvas as big as the display, with the game's picture
// in its corner. A key the player has just pressed lets the page ask.
int SDL_WM_ToggleFullScreen(SDL_Surface* s) {
  (void)s;
  // clang-format off
  EM_ASM({
    var at = document.getElementById('screen') || Module['canvas'];
    if (document.fullscreenElement) document.exitFullscreen().catch(function () {});
    else if (at && at.requestFullscreen) at.requestFullscreen().catch(function () {});
  });
  // clang-format on
  return 1;
}

int SDL_Flip(SDL_Surface* s) {
  if (!s || s != screen) return 0;
  const SDL_PixelFormat& f = *s->format;
  const int r = f.Rshift / 8, g = f.Gshift / 8, b = f.Bshift / 8;
  Uint8* out = canvas_pixels.data();
  for (int y = 0; y < s->h; ++y) {
    const Uint8* in = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < s->w; ++x, in += 3, out += 4) out[0] = in[r], out[1] = in[g], out[2] = in[b];
  }
  // clang-format off
  EM_ASM({
    var copy = Module['screenCopy'];
    if (!copy) return;
    copy.image.data.set(HEAPU8.subarray($0, $0 + $1));
    copy.ctx.putImageData(copy.image, 0, 0);
  }, canvas_pixels.data(), canvas_pixels.size());
  // clang-format on
  return 0;
}

void SDL_UpdateRect(SDL_Surface* s, Sint32 x, Sint32 y, Uint32 w, Uint32 h) {
  (void)x, (void)y, (void)w, (void)h;
  SDL_Flip(s);
}

void SDL_UpdateRects(SDL_Surface* s, int n, SDL_Rect* rects) {
  (void)n, (void)rects;
  SDL_Flip(s);
}

int SDL_LockSurface(SDL_Surface* s) {
  if (!s) return -1;
  ++s->locked;
  return 0;
}

void SDL_UnlockSurface(SDL_Surface* s) {
  if (s && s->locked > 0) --s->locked;
}

Uint32 SDL_MapRGB(const SDL_PixelFormat* f, Uint8 r, Uint8 g, Uint8 b) { return f ? soft_map(f, r, g, b, 0) | f->Amask : 0; }

Uint32 SDL_MapRGBA(const SDL_PixelFormat* f, Uint8 r, Uint8 g, Uint8 b, Uint8 a) { return f ? soft_map(f, r, g, b, a) : 0; }

void SDL_GetRGB(Uint32 pixel, const SDL_PixelFormat* f, Uint8* r, Uint8* g, Uint8* b) {
  Uint8 a;
  soft_colours(pixel, f, r, g, b, &a);
}

void SDL_GetRGBA(Uint32 pixel, const SDL_PixelFormat* f, Uint8* r, Uint8* g, Uint8* b, Uint8* a) { soft_colours(pixel, f, r, g, b, a); }

int SDL_SetColorKey(SDL_Surface* s, int flag, Uint32 key) {
  if (!s) return -1;
  if (flag & SDL_SRCCOLORKEY) {
    s->flags |= SDL_SRCCOLORKEY;
    owned(s)->colorkey = key;
  } else {
    s->flags &= ~static_cast<Uint32>(SDL_SRCCOLORKEY);
    owned(s)->colorkey = 0;
  }
  return 0;
}

int SDL_SetAlpha(SDL_Surface* s, Uint32 flag, Uint8 alpha) {
  if (!s) return -1;
  if (flag & SDL_SRCALPHA) {
    s->flags |= SDL_SRCALPHA;
    owned(s)->alpha = alpha;
  } else {
    s->flags &= ~static_cast<Uint32>(SDL_SRCALPHA);
    owned(s)->alpha = 255;
  }
  return 0;
}

SDL_bool SDL_SetClipRect(SDL_Surface* s, const SDL_Rect* rect) {
  if (!s) return SDL_FALSE;
  if (!rect) {
    s->clip_rect = SDL_Rect{0, 0, static_cast<Uint16>(s->w), static_cast<Uint16>(s->h)};
    return SDL_TRUE;
  }
  const int x1 = std::max(0, static_cast<int>(rect->x)), y1 = std::max(0, static_cast<int>(rect->y));
  const int x2 = std::min(s->w, rect->x + rect->w), y2 = std::min(s->h, rect->y + rect->h);
  s->clip_rect = SDL_Rect{static_cast<Sint16>(x1), static_cast<Sint16>(y1), clamp_size(x2 - x1), clamp_size(y2 - y1)};
  return x2 > x1 && y2 > y1 ? SDL_TRUE : SDL_FALSE;
}

void SDL_GetClipRect(SDL_Surface* s, SDL_Rect* rect) {
  if (s && rect) *rect = s->clip_rect;
}

int SDL_FillRect(SDL_Surface* dst, const SDL_Rect* rect, Uint32 colour) { return dst ? soft_fill(dst, rect, colour) : -1; }

// SDL's upper blit: the source rectangle (or all of src) placed at the
// destination's x and y, clipped to both surfaces; the destination
// rectangle comes back as what was drawn.
int SDL_UpperBlit(SDL_Surface* src, const SDL_Rect* srcrect, SDL_Surface* dst, SDL_Rect* dstrect) {
  if (!src || !dst) {
    SDL_SetError("SDL_UpperBlit: passed a NULL surface");
    return -1;
  }
  if (src->locked || dst->locked) {
    SDL_SetError("Surfaces must not be locked during blit");
    return -1;
  }
  return soft_blit(src, srcrect, dst, dstrect, style_of(src));
}

SDL_Surface* SDL_ConvertSurface(SDL_Surface* src, SDL_PixelFormat* f, Uint32 flags) {
  (void)flags;
  if (!src || !f) {
    SDL_SetError("SDL_ConvertSurface: passed a NULL surface or format");
    return nullptr;
  }
  SDL_Surface* out = make_surface(src->w, src->h, f->BitsPerPixel, f->Rmask, f->Gmask, f->Bmask, f->Amask);
  if (!out) return nullptr;
  soft_convert(src, out);
  // What the picture was to be blitted with comes along.
  if (src->flags & SDL_SRCCOLORKEY) {
    Uint8 r, g, b;
    SDL_GetRGB(owned(src)->colorkey, src->format, &r, &g, &b);
    SDL_SetColorKey(out, SDL_SRCCOLORKEY, SDL_MapRGB(out->format, r, g, b));
  }
  if ((src->flags & SDL_SRCALPHA) && f->Amask) SDL_SetAlpha(out, SDL_SRCALPHA, owned(src)->alpha);
  return out;
}

}  // extern "C"
