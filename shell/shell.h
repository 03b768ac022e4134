// The application shell: start-up and the way out, the GameState loop, the
// three controller readers, the bitmap font, the menu widget and the guide.
#pragma once

#include <cstddef>
#include <cstdint>

struct SDL_Surface;
struct _SDL_Joystick;
struct SDL_Rect;

// ---- objects held for the whole run ----
extern SDL_Surface* screen;        // 320x240, 24 bits per pixel
extern _SDL_Joystick* joystick;    // null when joystick 0 could not be opened
extern SDL_Surface* sprite_sheet;  // "bmp/hummy.png" as loaded
extern SDL_Surface* booty_sheet;   // "bmp/booty.png" as loaded
constexpr size_t OPTION_LABEL_SIZE = 20;
constexpr int16_t OPTION_COUNT = 4;
extern char* option_labels[OPTION_COUNT];  // OPTION_LABEL_SIZE characters each

// ---- start-up and the way out ----
// The whole program: start-up, the frame loop, the farewell and the leave.
[[noreturn]] void run_game();
[[noreturn]] void leave_to_launcher();
void on_signal(int sig);           // records the signal; the leave happens in the main flow
// If a signal has been recorded: both lines on stderr, then leave_to_launcher.
void leave_if_signalled();

// ---- the rules in play ----
// Sets Rules from the player's settings file; a missing file on the desktop
// makes the first-start question due.
void take_settings();
bool rules_question_due();
// The first-start question: which rules to play, the gentle ones offered first.
void ask_rules();
// Plays these rules from now on, shows their top-ten table and keeps the
// choice in the settings file (NOT SAVED in the menu when it cannot be).
void choose_rules(int16_t rules);
// The small mark of the gentle rules at the top right of play.
void draw_rules_mark();

// ---- the frame loop ----
extern int16_t volume_step;
extern int16_t garden_menu_cursor;
extern int16_t options_menu_cursor;
extern const char* const garden_menu_items[4];
extern const char* const main_menu_items[4];
extern const char* const main_menu_items_short[3];

void run_frame_loop();             // runs passes until GameState is STATE_QUIT
void run_pass();                   // one pass of the current GameState
void draw_corner_mark();
void draw_scene(int16_t state);    // the scene layers of that state onto screen
void draw_heads_up(bool play);     // "%02d:%02d    %4d" (play) or five spaces

// ---- controller input ----
union SDL_Event;
// Every reader in the shell takes its events here: poll_event, but a recorded
// signal or a closed window leaves the game (leave_to_launcher) instead.
int poll_event_or_leave(SDL_Event* event);
void read_play_input();
// What read_play_input does with one event other than a quit.
void take_play_event(const SDL_Event& event);
void wait_for_button();
int16_t wait_for_page_turn();      // +1 next, -1 previous, -2 leave

// ---- menu widget ----
int16_t run_menu(SDL_Surface* target, const char* const* items, int16_t opening, int16_t count);
// A word for the player in the legend bar, in place of the legend, for the
// next ms milliseconds of any menu.
void show_menu_notice(const char* text, uint32_t ms);
void draw_menu(SDL_Surface* target, const char* const* items, int16_t cursor, int16_t count);
void draw_menu_item(SDL_Surface* target, int x, int y, const char* text, int chosen, int box_width);
// One pass of the menu's reading: `record` keeps the last event taken. True
// when the menu is finished, with its result in `result`.
bool menu_pass(SDL_Event& record, int16_t& cursor, int16_t count, int16_t& result);

// ---- guide ----
void run_guide();
// The page after a page turn (code +1, -1 or -2); -1 when the book closes.
int16_t next_guide_page(int16_t page, int16_t code);

// ---- the top-ten screens ----
extern int16_t name_cursor, up_held, down_held, l_held, r_held;

enum NameEntryStep { NAME_ENTRY_GOING_ON, NAME_ENTRY_DONE, NAME_ENTRY_ABANDON };
// One pass of the name entry: steps the letter under the cursor while the
// stick is held, then takes every pending event. Accepting enters the result.
NameEntryStep name_entry_step();

enum NameEntryResult { NAME_NOT_ENTERED = 0, NAME_ENTERED = 1, NAME_ABANDONED = 2 };
// The results screen with the name entry, when new_entry makes the table.
// NAME_ABANDONED (L and R together) asks the caller to leave the game.
NameEntryResult run_name_entry(SDL_Surface* screen);
// The table's lines over the guide's last page, then a flip.
void draw_top_ten(SDL_Surface* screen);
