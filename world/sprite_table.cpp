/*
 * Bounds-checked reads of the sprite table; index count itself is allowed, since the table holds
 * count + 1 zero-filled records.
 */
#include "world/sprite_table.h"

Sprite* Sprites = nullptr;
int16_t sprite_count = 0;

namespace {
const Rect NO_FRAME{};
const Sprite NO_SPRITE{};
}  // namespace

const Sprite& sprite_info(int n) {
  if (!Sprites || n < 0 || n > sprite_count) return NO_SPRITE;
  return Sprites[n];
}

const Rect& sprite_frame(int n, int k) {
  const Sprite& s = sprite_info(n);
  if (!s.frames || k < 0 || k > s.frame_count) return NO_FRAME;
  return s.frames[k];
}
