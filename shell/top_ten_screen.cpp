// The name entry screen after a homecoming and the table on the guide's back cover.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>

#include "content/content.h"
#include "content/top_ten.h"
#include "draw/draw.h"
#include "platform/platform.h"
#include "platform/replay.h"
#include "shell/shell.h"
#include "sound/sound.h"
#include "world/world.h"

int16_t name_cursor, up_held, down_held, l_held, r_held;

namespace {

constexpr int NAME_LENGTH = 8;
constexpr uint32_t PASS_MS = 160;

struct Label {
  int x, y;
  const char* text;
};
const Label LABELS[] = {
    {61, 93, "SIGN IN PLEASE"},
    {61, 77, "CONGRATULATIONS TOP BUZZER"},
    {72, 133, "DPAD EDITS  A TO ACCEPT"},
};

// A, B, ..., Z, space, A upward; the reverse downward.
char letter_up(char c) { return (c < 'A' || c > 'Z') ? 'A' : c == 'Z' ? ' ' : static_cast<char>(c + 1); }
char letter_down(char c) { return (c < 'A' || c > 'Z') ? 'Z' : c == 'A' ? ' ' : static_cast<char>(c - 1); }

void step_letter() {
  char& c = new_entry.name[name_cursor];
  if (up_held)
    c = letter_up(c);
  else if (down_held)
    c = letter_down(c);
}

// The cursor blanks the place it moves onto, so stepping left erases.
void move_cursor(int step) {
  const int to = name_cursor + step;
  if (to < 0 || to >= NAME_LENGTH) return;
  name_cursor = static_cast<int16_t>(to);
  new_entry.name[to] = ' ';
}

void nudge_volume(int step) {
  change_volume(step);
  play_effect(EFFECT_BLIP, 0);
}

// accepted: whether this pass has already put the result into the table.
NameEntryStep take_press(uint8_t button, NameEntryStep result, bool& accepted) {
  switch (button) {
    case BTN_UP: up_held = 1; break;
    case BTN_DOWN: down_held = 1; break;
    case BTN_LEFT: move_cursor(-1); break;
    case BTN_RIGHT: move_cursor(+1); break;
    case BTN_L: l_held = 1; return r_held ? NAME_ENTRY_ABANDON : result;
    case BTN_R: r_held = 1; return l_held ? NAME_ENTRY_ABANDON : result;
    case BTN_A:
      // A second press in the same queue must not enter the same result twice.
      if (!accepted) enter_result();
      accepted = true;
      return NAME_ENTRY_DONE;
    case BTN_VOL_UP: nudge_volume(+2); break;
    case BTN_VOL_DOWN: nudge_volume(-2); break;
    default: break;
  }
  return result;
}

void take_release(uint8_t button) {
  if (button == BTN_UP) up_held = 0;
  if (button == BTN_DOWN) down_held = 0;
  if (button == BTN_L) l_held = 0;
  if (button == BTN_R) r_held = 0;
}

// Copies the picture, or as much of it as the box covers, onto the screen.
// Returns false when there is no picture or the copy fails.
bool show_picture(SDL_Surface* target, SDL_Surface* picture, bool whole) {
  if (!picture) return false;
  SDL_Rect box = {61, 108, 210, 18};
  SDL_Rect at = box;
  return SDL_BlitSurface(picture, whole ? nullptr : &box, target, whole ? nullptr : &at) == 0;
}

void fill(SDL_Surface* target, SDL_Rect rect, Uint8 r, Uint8 g, Uint8 b) {
  SDL_FillRect(target, &rect, SDL_MapRGB(target->format, r, g, b));
}

void draw_entry(SDL_Surface* target) {
  fill(target, {60, 107, 212, 20}, 0xFF, 0xFF, 0xFF);
  fill(target, {61, 108, 210, 18}, 0x90, 0xBF, 0xEF);
  char line[40];
  std::snprintf(line, sizeof line, "%-14.12s", new_entry.name);
  draw_text(target, 68, 113, line, name_cursor, FONT_RESULTS);
  const ClockFace face = clock_face(new_entry.time);
  std::snprintf(line, sizeof line, "%02d:%02d %3d %4d", face.minutes, face.seconds, new_entry.percent,
                new_entry.score);
  draw_text(target, 144, 113, line, -1, FONT_RESULTS);
  for (const Label& l : LABELS) draw_text(target, l.x, l.y, l.text, -1, FONT_RESULTS);
}

}  // namespace

NameEntryStep name_entry_step() {
  step_letter();
  NameEntryStep result = NAME_ENTRY_GOING_ON;
  bool accepted = false;
  SDL_Event event;
  while (poll_event_or_leave(&event)) {
    if (event.type == SDL_JOYBUTTONDOWN) result = take_press(event.jbutton.button, result, accepted);
    if (event.type == SDL_JOYBUTTONUP) take_release(event.jbutton.button);
  }
  return result;
}

NameEntryResult run_name_entry(SDL_Surface* target) {
  SDL_Surface* picture = load_picture("bmp/tentry.png");
  if (!result_enters_table()) {
    SDL_FreeSurface(picture);
    return NAME_NOT_ENTERED;
  }
  // The whole picture goes up once; later passes only mend the box under the name.
  bool shown = false;
  platform_set_reader(Reader::step);
  for (;;) {
    if (show_picture(target, picture, !shown)) {
      shown = true;
    } else {
      SDL_FreeSurface(picture);
      picture = load_picture("bmp/tentry.png");
    }
    draw_entry(target);
    SDL_Flip(target);
    platform_sleep(PASS_MS);
    const NameEntryStep step = name_entry_step();
    if (step != NAME_ENTRY_GOING_ON) {
      SDL_FreeSurface(picture);
      return step == NAME_ENTRY_DONE ? NAME_ENTERED : NAME_ABANDONED;
    }
  }
}

void draw_top_ten(SDL_Surface* target) {
  char line[40];
  for (int i = 0; i < TOP_ENTRIES; ++i) {
    if (TopTen[i].score == 0) continue;
    format_top_entry(TopTen[i], line, sizeof line);
    draw_text(target, 105, 34 + 10 * i, line, -1, FONT_TOP_TEN);
  }
  // The gentle rules' table is named under its last place.
  if (top_ten_rules() == RULES_GENTLE) draw_text(target, 132, 136, "GENTLE RULES", -1, FONT_TOP_TEN);
  SDL_Flip(target);
}
