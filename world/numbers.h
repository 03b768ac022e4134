// The game's named numbers: states, moods, bud kinds and modes, shot kinds,
// sprites, sound effects and font styles. Their values are fixed by the saved
// garden, the data files and the generated pictures, so they never change;
// the gaps between them are numbers no rule uses. The game and the content
// generator both take them from here.
#pragma once

#include <cstdint>

// ---- GameState values ----
// The missing numbers (4, 5, 11 to 14, 16, 17) name no state; the loop sends
// any of them back to the main menu.
enum : int16_t {
  STATE_QUIT = 0,
  STATE_PLAY = 1,
  STATE_MAIN_MENU = 2,
  STATE_GUIDE = 3,
  STATE_RESULTS = 6,
  STATE_OPTIONS = 7,
  STATE_HOMECOMING = 8,
  STATE_GARDEN_MENU = 9,
  STATE_TRAPPED = 10,
  STATE_OUT_OF_LIVES = 15,
  STATE_BLOWN_AWAY = 18,
};

// ---- Bug.state values ----
// 1 to 5 and 11 to 14 are unused. In the last two the drawing forces the
// mood: MOOD_DYING while dying, MOOD_GRABBED while held.
enum : int16_t {
  BUG_FLYING = 0,
  BUG_FIRE_AHEAD = 6,
  BUG_FIRE_UP = 7,
  BUG_FIRE_DOWN = 8,
  BUG_SIPPING = 9,
  BUG_CAUGHT = 10,
  BUG_DYING = 15,
  BUG_HELD = 16,
};

// ---- Bug.mood: the expression overlay, and how long it lasts ----
enum : int16_t {
  MOOD_NONE = 0,
  MOOD_STUNG = 2,
  MOOD_FED = 11,
  MOOD_HOME = 13,
  MOOD_GRABBED = 14,
  MOOD_DYING = 15,
};

// ---- steering flags in Bug.dir ----
enum : uint16_t { DIR_RIGHT = 1, DIR_LEFT = 2, DIR_UP = 4, DIR_DOWN = 8 };

// ---- bud kinds (also their sprite numbers) ----
enum : int16_t {
  BUD_SHOOTER = 20,
  BUD_DROPPER_STEM = 21,  // sprite only, not a kind
  BUD_DROPPER = 22,
  BUD_PUFFER = 23,
  BUD_POLLEN_25 = 24,
  BUD_POLLEN_50 = 25,
  BUD_SNAPPER = 26,
  BUD_SPIDER_HOME = 27,
};

// ---- Bud.mode ----
// Planted and armed both let a snapper lunge and catch; released springs back.
enum : int16_t {
  BUD_ARMED = 0,
  BUD_RELEASED = 10,
  BUD_PLANTED = 12,
};

// ---- Spider.state values ----
// 3 to 13 and 15 are unused.
enum : int16_t {
  SPIDER_GOING_HOME = 0,
  SPIDER_HUNTING = 1,
  SPIDER_FALLEN = 2,
  SPIDER_FALLING = 14,
  SPIDER_DROPPING = 16,
};

// ---- Shot.kind: a free slot, a bee's stinger; plant shots carry their bud's kind ----
enum : int16_t { SHOT_NONE = 0, SHOT_STINGER = 1 };

// ---- sprites with fixed numbers (the garden file names the scenery ones) ----
enum : int16_t {
  SPRITE_BEE_BODY = 3,
  SPRITE_BEE_WING_EDGE = 4,      // drawn over the wing
  SPRITE_BEE_LEGS = 5,           // below the body
  SPRITE_BEE_FRONT_REST = 6,     // piece B, by action
  SPRITE_BEE_FRONT_DOWN = 7,
  SPRITE_BEE_FRONT_AHEAD = 8,
  SPRITE_BEE_FRONT_UP = 9,
  SPRITE_BEE_HEAD_REST = 10,     // piece A
  SPRITE_BEE_HEAD_FIRING = 11,
  SPRITE_MOOD_STUNG = 12,        // mood overlays, frames 0 and 1
  SPRITE_MOOD_HOME = 13,
  SPRITE_MOOD_FED = 14,
  SPRITE_MOOD_DYING = 15,
  SPRITE_MOOD_GRABBED = 16,
  SPRITE_CARRIER_HALF = 17,
  SPRITE_CARRIER_TOP = 18,
  SPRITE_SWEEPER = 19,
  SPRITE_SPIDER_BODY = 28,
  SPRITE_SPIDER_LEGS = 29,       // and 30: two walking frames
  SPRITE_SPIDER_LEGS_2 = 30,
  SPRITE_SWEEPER_TAIL = 31,
  SPRITE_TONGUE_TIP = 32,
  SPRITE_LIVES = 33,
  SPRITE_GOAL = 34,              // cut from the goal sheet
};

// ---- sound effects: their lines in "wav/racket.elf" ----
enum : int16_t {
  EFFECT_HIT = 0,       // a stinger hits a bud
  EFFECT_BLIP = 1,      // menus, title and farewell
  EFFECT_FIRE = 2,      // a stinger leaves (and the volume buttons)
  EFFECT_STING = 3,     // the bee is stung
  EFFECT_FANFARE = 4,   // pollen sipped, homecoming, a top-ten place
  EFFECT_WHOOSH = 5,    // the bee is blown away
  EFFECT_JINGLE = 6,    // the brand picture at start-up
  EFFECT_COUNT = 7,
};

// ---- font styles: rows of "bmp/alpha.png" ----
enum : int16_t {
  FONT_MENU = 0,
  FONT_MENU_CHOSEN = 1,  // a menu item's chosen flag is its style
  FONT_TINY_DIGITS = 2,
  FONT_TALL_OUTLINED = 3,
  FONT_TALL_GOLD = 4,
  FONT_TALL_GOLD_OUTLINED = 5,
  FONT_TALL_BLUE_SHADOW = 6,
  FONT_HEADS_UP = 7,     // digits only
  FONT_BUD_VALUE = 8,    // digits only
  FONT_TOP_TEN = 9,
  FONT_RESULTS = 10,
  FONT_STYLE_COUNT = 11,
};
