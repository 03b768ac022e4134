// The pieces of the frame loop that act on a menu's result, kept apart from
// the menus themselves so they can be driven with any result.
#pragma once

#include <cstddef>
#include <cstdint>

// The clock and score line: "%02d:%02d    %4d" in play, five spaces elsewhere.
void format_heads_up(char* out, size_t size, bool play);
// "TURN MUSIC ..", "TURN NOISE .." and "TRACK n", each naming what choosing it does.
void write_option_labels();
// How many items the garden menu shows: CONTINUE only once something is scored.
int16_t garden_menu_count();
// The main menu's result over `count` items (4 with SPRING MIX, else 3).
void act_on_main_menu(int16_t result, int16_t count);
void act_on_garden_menu(int16_t result);
void act_on_options_menu(int16_t result);
// Takes and throws away everything the queue holds.
void discard_pending_events();
