// Where the bee's pieces go around its reference point. The game's drawing
// and the content generator's pictures of the bee both place them from here.
#pragma once

#include <cstdint>

#include "world/numbers.h"

namespace bee_pieces {

struct Offset {
  int dx, dy;
};

// Two pieces centred on offsets from the bee: A changes while the bee fires,
// B lies ahead of the body and follows the firing direction.
struct Pieces {
  int16_t state;
  int16_t a_sprite;
  Offset a;
  int16_t b_sprite;
  Offset b;
};
constexpr Pieces FIRING[] = {
    {BUG_FIRE_AHEAD, SPRITE_BEE_HEAD_FIRING, {31, -38}, SPRITE_BEE_FRONT_AHEAD, {66, -14}},
    {BUG_FIRE_UP, SPRITE_BEE_HEAD_FIRING, {31, -38}, SPRITE_BEE_FRONT_UP, {63, -26}},
    {BUG_FIRE_DOWN, SPRITE_BEE_HEAD_FIRING, {31, -38}, SPRITE_BEE_FRONT_DOWN, {58, -2}},
};
constexpr Pieces RESTING = {BUG_FLYING, SPRITE_BEE_HEAD_REST, {42, -39}, SPRITE_BEE_FRONT_REST, {47, 5}};

constexpr const Pieces& for_state(int16_t state) {
  for (const Pieces& p : FIRING)
    if (p.state == state) return p;
  return RESTING;
}

// Top-left corners (the body is centred on the bee).
constexpr Offset LEGS = {-28, 29};          // y: 29 below the legs' own half height
constexpr Offset WING_EDGE = {-59, -42};
constexpr Offset MOOD = {33, -29};
constexpr Offset TONGUE_TIP = {44, 0};      // y: the tongue's reach

// The tongue: three one-pixel lines from 18 below the bee down to its reach.
constexpr int TONGUE_X = 51;                // the left line; the green one is next
constexpr int TONGUE_TOP = 18;

// The wing: a translucent pie about a point above the body, with a blue
// slice inside it that steps from `first` to `last` and starts over.
struct Wing {
  Offset centre;
  int radius, start, end;
  int16_t first, last, step;
};
constexpr Wing WING{.centre = {23, -16}, .radius = 72, .start = 130, .end = 211, .first = 130, .last = 200, .step = 20};

// Mood overlay sprite by Bug.mood; 0 for a mood without one.
struct MoodOverlay {
  int16_t mood;
  int16_t sprite;
};
constexpr MoodOverlay MOOD_OVERLAYS[] = {
    {MOOD_STUNG, SPRITE_MOOD_STUNG}, {MOOD_FED, SPRITE_MOOD_FED},         {MOOD_HOME, SPRITE_MOOD_HOME},
    {MOOD_GRABBED, SPRITE_MOOD_GRABBED}, {MOOD_DYING, SPRITE_MOOD_DYING},
};

constexpr int16_t overlay_for(int16_t mood) {
  for (const MoodOverlay& m : MOOD_OVERLAYS)
    if (m.mood == mood) return m.sprite;
  return 0;
}

}  // namespace bee_pieces
