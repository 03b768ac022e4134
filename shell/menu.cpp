// The menu widget shared by the main, garden and options menus: a column of
// framed items over the backdrop, a legend bar, and its own controller reading
// at 80 ms a pass.
#include <SDL.h>

#include <cstring>

#include "draw/draw.h"
#include "platform/platform.h"
#include "platform/replay.h"
#include "shell/shell.h"
#include "sound/sound.h"
#include "world/world.h"

namespace {

constexpr Uint32 PASS_MS = 80;
constexpr int PITCH = 32;
constexpr const char* LEGEND = "Y UP  A DOWN  X ESCAPE  B SELECT";

const char* notice_text = nullptr;
Uint32 notice_until = 0;

enum class Act : uint8_t { none, up, down, choose, escape, play, main_menu, louder, softer };

// What a press of each button does inside a menu, by button number.
constexpr Act BUTTON_ACTS[] = {
    Act::up,        Act::none,      Act::none,      Act::none,   Act::down,   Act::none,
    Act::none,      Act::none,      Act::play,      Act::main_menu, Act::down, Act::up,
    Act::down,      Act::choose,    Act::up,        Act::escape, Act::louder, Act::softer,
    Act::main_menu,
};
static_assert(sizeof(BUTTON_ACTS) / sizeof(BUTTON_ACTS[0]) == BTN_CLICK + 1);

Act act_of(const SDL_Event& e) {
  if (e.type != SDL_JOYBUTTONDOWN || e.jbutton.button > BTN_CLICK) return Act::none;
  return BUTTON_ACTS[e.jbutton.button];
}

Uint32 grey(Uint8 level) { return SDL_MapRGB(screen->format, level, level, level); }

void fill(int x, int y, int w, int h, Uint32 colour) {
  SDL_Rect r = {static_cast<Sint16>(x), static_cast<Sint16>(y), static_cast<Uint16>(w), static_cast<Uint16>(h)};
  SDL_FillRect(screen, &r, colour);
}

int longest_item(const char* const* items, int16_t count) {
  int m = 0;
  for (int i = 0; i < count; ++i) {
    const int n = static_cast<int>(std::strlen(items[i]));
    if (n > m) m = n;
  }
  return m;
}

bool is_volume_release(const SDL_Event& e) {
  return e.type == SDL_JOYBUTTONUP && (e.jbutton.button == BTN_VOL_UP || e.jbutton.button == BTN_VOL_DOWN);
}

void change_volume_by(int step) {
  change_volume(step);
  play_effect(EFFECT_BLIP, 0);
}

}  // namespace

// One pass of the menu's reading: empties the queue into the event record,
// then acts on whatever the record holds, even if it is left from an earlier
// pass. That is how a held button repeats, and why a tap whose release falls
// into the same pass does nothing. Returns true with the result when the menu
// ends.
//
// A volume button's release taken here also ends the pending volume change
// from play; otherwise the volume would go on sliding at every play pass
// after the menu.
bool menu_pass(SDL_Event& record, int16_t& cursor, int16_t count, int16_t& result) {
  SDL_Event e;
  while (poll_event_or_leave(&e)) {
    record = e;
    if (is_volume_release(e)) volume_step = 0;
  }
  switch (act_of(record)) {
    case Act::up: cursor = cursor <= 0 ? wrap16(count - 1) : wrap16(cursor - 1); break;
    case Act::down: cursor = cursor < count - 1 ? wrap16(cursor + 1) : 0; break;
    case Act::choose: result = cursor; return true;
    case Act::escape: result = wrap16(count + 1); return true;
    case Act::play: GameState = STATE_PLAY; break;
    case Act::main_menu: GameState = STATE_MAIN_MENU; break;
    case Act::louder: change_volume_by(+4); break;
    case Act::softer: change_volume_by(-4); break;
    case Act::none: break;
  }
  return false;
}

// An opening index outside the list (as when CONTINUE is not offered) opens
// on the first item.
int16_t run_menu(SDL_Surface* target, const char* const* items, int16_t opening, int16_t count) {
  int16_t cursor = (opening > count - 1 || opening < 0) ? 0 : opening;
  SDL_Event record;
  std::memset(&record, 0, sizeof record);
  record.type = SDL_NOEVENT;
  int16_t result = 0;
  platform_set_reader(Reader::step);
  for (;;) {
    draw_menu(target, items, cursor, count);
    platform_sleep(PASS_MS);
    if (menu_pass(record, cursor, count, result)) return result;
  }
}

void show_menu_notice(const char* text, uint32_t ms) {
  notice_text = text;
  notice_until = SDL_GetTicks() + ms;
}

void draw_menu(SDL_Surface* target, const char* const* items, int16_t cursor, int16_t count) {
  const int m = longest_item(items, count);
  const int box_width = 8 * m + 25;
  const int x = 148 - (8 * m + 17) / 2;
  const int y = 120 - 16 * count;
  for (int i = 0; i < count; ++i) draw_menu_item(target, x, y + PITCH * i, items[i], i == cursor, box_width);
  fill(0, 216, 320, 14, grey(0));
  if (notice_text && static_cast<Sint32>(notice_until - SDL_GetTicks()) > 0) {
    const int width = font_styles[FONT_MENU_CHOSEN].glyph_width * static_cast<int>(std::strlen(notice_text));
    draw_text(target, 160 - width / 2, 219, notice_text, -1, FONT_MENU_CHOSEN);
  } else {
    notice_text = nullptr;
    draw_text(target, 32, 219, LEGEND, -1, FONT_MENU);
  }
  SDL_Flip(screen);
}

// The chosen flag doubles as the font style: 1 for the chosen item, 0 else.
void draw_menu_item(SDL_Surface* target, int x, int y, const char* text, int chosen, int box_width) {
  const int style = chosen ? FONT_MENU_CHOSEN : FONT_MENU;
  const int w = font_styles[style].glyph_width;
  const int n = static_cast<int>(std::strlen(text));
  fill(x + 18, y + 4, box_width - w, 17, grey(chosen ? 128 : 64));
  fill(x + 13, y - 5, box_width - w, 21, grey(chosen ? 255 : 192));
  fill(x + 14, y - 4, box_width - w - 2, 19, grey(0));
  draw_text(target, x + w + (box_width - w * n) / 2 + 2, y + 2, text, -1, style);
}
