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
  STATE_QUIT = 0, STATE_PLAY = 1, STATE_MAIN_MENU = 2, STATE_GUIDE = 3, STATE_RESULTS = 6, STATE_OPTIONS = 7,
  STATE_HOMECOMING = 8, STATE_GARDEN_MENU = 9, STATE_TRAPPED = 10, STATE_OUT_OF_LIVES = 15, STATE_BLOWN_AWAY = 18,
};

// ---- Bug.state values ----
// 1 to 5 and 11 to 14 are unused. In the last two the drawing forces the
// mood: MOOD_DYING while dying, MOOD_GRABBED while held.
enum : int16_t {
  BUG_FLYING = 0, BUG_FIRE_AHEAD = 6, BUG_FIRE_UP = 7, BUG_FIRE_DOWN = 8,
  BUG_SIPPING = 9, BUG_CAUGHT = 10, BUG_DYING = 15, BUG_HELD = 16,
};

// ---- Bug.mood: the expression overlay, shown while Bug.timer runs ----
enum : int16_t { MOOD_NONE = 0, MOOD_STUNG = 2, MOOD_FED = 11, MOOD_HOME = 13, MOOD_GRABBED = 14, MOOD_DYING = 15 };

// ---- steering flags in Bug.dir ----
enum : uint16_t { DIR_RIGHT = 1, DIR_LEFT = 2, DIR_UP = 4, DIR_DOWN = 8 };

// ---- bud kinds, which are also their sprite numbers ----
// 21 is the dropper's stem tile, a sprite but no kind.
enum : int16_t {
  BUD_SHOOTER = 20, BUD_DROPPER_STEM = 21, BUD_DROPPER = 22, BUD_PUFFER = 23,
  BUD_POLLEN_25 = 24, BUD_POLLEN_50 = 25, BUD_SNAPPER = 26, BUD_SPIDER_HOME = 27,
};

// ---- Bud.mode ----
// Planted and armed both let a snapper lunge and catch; released springs back.
enum : int16_t { BUD_ARMED = 0, BUD_RELEASED = 10, BUD_PLANTED = 12 };

// ---- Spider.state values (3 to 13 and 15 are unused) ----
enum : int16_t {
  SPIDER_GOING_HOME = 0, SPIDER_HUNTING = 1, SPIDER_FALLEN = 2, SPIDER_FALLING = 14, SPIDER_DROPPING = 16,
};

// ---- rule sets: how lives are lost ----
// ORIGINAL is the game as designed. GENTLE, for players meeting it for the
// first time, keeps the garden, speeds and scoring but costs at most one life
// per mistake, follows each loss with a safe time, and lets no shot hit on
// the tick it appears.
enum : int16_t { RULES_ORIGINAL = 0, RULES_GENTLE = 1 };

// ---- LastHit.what: what took the bee's last lost life ----
// A bud (LastHit.bud names it), a plant shot (its kind and where it struck),
// the spider's drop, or the wind and the top edge, where nothing touched it.
enum : int16_t { HIT_NONE = 0, HIT_BUD = 1, HIT_SHOT = 2, HIT_SPIDER = 3, HIT_WIND = 4 };

// ---- Shot.kind: a free slot, a bee's stinger; plant shots carry their bud's kind ----
enum : int16_t { SHOT_NONE = 0, SHOT_STINGER = 1 };

// ---- sprites with fixed numbers (the garden file names the scenery ones) ----
enum : int16_t {
  // the bee: its body, the piece over the wing and the legs below the body
  SPRITE_BEE_BODY = 3, SPRITE_BEE_WING_EDGE = 4, SPRITE_BEE_LEGS = 5,
  // piece B ahead of the body, by action; piece A at rest and firing
  SPRITE_BEE_FRONT_REST = 6, SPRITE_BEE_FRONT_DOWN = 7, SPRITE_BEE_FRONT_AHEAD = 8, SPRITE_BEE_FRONT_UP = 9,
  SPRITE_BEE_HEAD_REST = 10, SPRITE_BEE_HEAD_FIRING = 11,
  // mood overlays, frames 0 and 1
  SPRITE_MOOD_STUNG = 12, SPRITE_MOOD_HOME = 13, SPRITE_MOOD_FED = 14, SPRITE_MOOD_DYING = 15, SPRITE_MOOD_GRABBED = 16,
  // the overlays of the ending states
  SPRITE_CARRIER_HALF = 17, SPRITE_CARRIER_TOP = 18, SPRITE_SWEEPER = 19, SPRITE_SWEEPER_TAIL = 31,
  // the spider's body and its legs' two walking frames
  SPRITE_SPIDER_BODY = 28, SPRITE_SPIDER_LEGS = 29, SPRITE_SPIDER_LEGS_2 = 30,
  // the tongue's tip, the head of the lives row, and the goal (cut from the goal sheet)
  SPRITE_TONGUE_TIP = 32, SPRITE_LIVES = 33, SPRITE_GOAL = 34,
};

// ---- sound effects: their lines in "wav/racket.elf" ----
// Hit: a stinger hits a bud. Blip: menus, title, farewell. Fire: a stinger
// leaves, and the volume buttons. Sting: the bee is stung. Fanfare: pollen,
// homecoming, a top-ten place. Whoosh: blown away. Jingle: the brand picture.
enum : int16_t {
  EFFECT_HIT = 0, EFFECT_BLIP = 1, EFFECT_FIRE = 2, EFFECT_STING = 3,
  EFFECT_FANFARE = 4, EFFECT_WHOOSH = 5, EFFECT_JINGLE = 6, EFFECT_COUNT = 7,
};

// ---- font styles: rows of "bmp/alpha.png" ----
// A menu item's chosen flag is its style (0 or 1); the heads-up line and the
// bud values are digits-only rows.
enum : int16_t {
  FONT_MENU = 0, FONT_MENU_CHOSEN = 1, FONT_TINY_DIGITS = 2, FONT_TALL_OUTLINED = 3,
  FONT_TALL_GOLD = 4, FONT_TALL_GOLD_OUTLINED = 5, FONT_TALL_BLUE_SHADOW = 6, FONT_HEADS_UP = 7,
  FONT_BUD_VALUE = 8, FONT_TOP_TEN = 9, FONT_RESULTS = 10, FONT_STYLE_COUNT = 11,
};
