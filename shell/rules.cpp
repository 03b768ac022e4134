// Which rules are in play: read from the player's settings at start-up,
// asked on the desktop's first start, changed in OPTIONS, and shown in play.
#include <SDL.h>
#include <SDL_gfxPrimitives.h>

#include <cstring>

#include "content/content.h"
#include "content/settings.h"
#include "draw/draw.h"
#include "shell/loop_steps.h"
#include "shell/shell.h"
#include "world/world.h"

namespace {

constexpr uint32_t NOTICE_MS = 2000;
bool question_due = false;

const char* const RULES_ITEMS[2] = {"GENTLE", "ORIGINAL"};

struct TextLine {
  int x, y;
  const char* text;
  int style;
};
// Centred by hand on the 320-pixel screen, in the menus' 8-pixel letters.
const TextLine QUESTION_LINES[] = {
    {56, 40, "HOW WOULD YOU LIKE TO PLAY", FONT_RESULTS},
    {12, 158, "GENTLE    A HIT TAKES ONE LIFE ONLY", FONT_MENU},
    {12, 174, "ORIGINAL  ONE TOUCH CAN TAKE THEM ALL", FONT_MENU},
    {56, 192, "CHANGE IT LATER IN OPTIONS", FONT_MENU},
};

void draw_question() {
  draw_scene(STATE_MAIN_MENU);
  boxColor(screen, 0, 30, 319, 54, 0x000000D8);
  boxColor(screen, 0, 148, 319, 204, 0x000000D8);
  for (const TextLine& l : QUESTION_LINES) draw_text(screen, l.x, l.y, l.text, -1, l.style);
}

}  // namespace

void take_settings() {
  Settings settings = DEFAULT_SETTINGS;
  const SettingsFound found = load_settings(settings);
  Rules = settings.rules;
#ifdef BUZZ_HANDHELD
  question_due = false;  // the handheld starts in the original rules, as it always has
  (void)found;
#else
  question_due = found == SettingsFound::missing;
#endif
}

bool rules_question_due() { return question_due; }

void ask_rules() {
  int16_t result = -1;
  // Nothing is taken for granted: leaving the question asks it again.
  while (result != 0 && result != 1) {
    draw_question();
    result = run_menu(screen, RULES_ITEMS, 0, 2);
  }
  question_due = false;
  choose_rules(result == 0 ? RULES_GENTLE : RULES_ORIGINAL);
  GameState = STATE_MAIN_MENU;
}

void choose_rules(int16_t rules) {
  Rules = rules;
  if (top_ten_rules() != rules) load_top_ten_of(rules);
  if (!save_settings(Settings{rules})) show_menu_notice("NOT SAVED", NOTICE_MS);
}

void draw_rules_mark() {
  if (Rules != RULES_GENTLE) return;
  draw_text(screen, 287, 3, "GENTLE", -1, FONT_TOP_TEN);
}
