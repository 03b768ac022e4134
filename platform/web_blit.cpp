// Two of the browser's SDL calls that do less than SDL 1.2 promises, done
// again over its canvases: a blit takes only the place from its destination
// rectangle (the browser's SDL takes the size too, so the game's 0x0 places
// drew nothing) and clips source and destination together; a colour key
// makes its colour see-through (the browser's SDL ignores it, so the font
// sat in coloured boxes).
#include <SDL.h>
#include <emscripten.h>

extern "C" {

int SDL_UpperBlit(SDL_Surface* src, const SDL_Rect* srcrect, SDL_Surface* dst, SDL_Rect* dstrect) {
  if (!src || !dst) {
    SDL_SetError("SDL_UpperBlit: passed a NULL surface");
    return -1;
  }
  SDL_Rect from = srcrect ? *srcrect : SDL_Rect{0, 0, src->w, src->h};
  SDL_Rect to = {dstrect ? dstrect->x : 0, dstrect ? dstrect->y : 0, 0, 0};
  // clang-format off
  return EM_ASM_INT({
    var s = SDL.surfaces[$0];
    var d = SDL.surfaces[$1];
    if (!s || !d) return -1;
    var f = $2 >> 2;
    var t = $3 >> 2;
    var sx = HEAP32[f];
    var sy = HEAP32[f + 1];
    var w = HEAP32[f + 2];
    var h = HEAP32[f + 3];
    var dx = HEAP32[t];
    var dy = HEAP32[t + 1];
    if (sx < 0) { w += sx; dx -= sx; sx = 0; }
    if (sy < 0) { h += sy; dy -= sy; sy = 0; }
    w = Math.min(w, s.width - sx);
    h = Math.min(h, s.height - sy);
    var c = d.clipRect;
    var cx = c ? c.x : 0;
    var cy = c ? c.y : 0;
    var cw = c ? c.w : d.width;
    var ch = c ? c.h : d.height;
    if (dx < cx) { w -= cx - dx; sx += cx - dx; dx = cx; }
    if (dy < cy) { h -= cy - dy; sy += cy - dy; dy = cy; }
    w = Math.min(w, cx + cw - dx);
    h = Math.min(h, cy + ch - dy);
    w = Math.max(w, 0);
    h = Math.max(h, 0);
    HEAP32[t] = dx;
    HEAP32[t + 1] = dy;
    HEAP32[t + 2] = w;
    HEAP32[t + 3] = h;
    if (w === 0 || h === 0) return 0;
    var alpha = d.ctx.globalAlpha;
    d.ctx.globalAlpha = s.alpha / 255;
    d.ctx.drawImage(s.canvas, sx, sy, w, h, dx, dy, w, h);
    d.ctx.globalAlpha = alpha;
    if ($1 !== SDL.screen) {
      // Its pixels in memory follow its canvas, as the browser's SDL keeps them.
      _SDL_LockSurface($1);
      d.locked--;
    }
    return 0;
  }, src, dst, &from, &to);
  // clang-format on
  if (dstrect) *dstrect = to;
}

int SDL_SetColorKey(SDL_Surface* surface, int flag, Uint32 key) {
  if (!surface) return -1;
  if (!(flag & SDL_SRCCOLORKEY)) {
    surface->flags &= ~static_cast<Uint32>(SDL_SRCCOLORKEY);
    return 0;
  }
  surface->flags |= SDL_SRCCOLORKEY;
  // clang-format off
  EM_ASM({
    var s = SDL.surfaces[$0];
    if (!s || !s.ctx) return;
    var image = s.ctx.getImageData(0, 0, s.width, s.height);
    var p = image.data;
    var r = $1 & 255;
    var g = ($1 >> 8) & 255;
    var b = ($1 >> 16) & 255;
    for (var i = 0; i < p.length; i += 4)
      if (p[i] === r && p[i + 1] === g && p[i + 2] === b) p[i + 3] = 0;
    s.ctx.putImageData(image, 0, 0);
  }, surface, key);
  // clang-format on
  return 0;
}

}  // extern "C"
