/*
 * Gives each content and top-ten entry point an empty body and each top-ten global a starting
 * value, so callers run with nothing loaded and every score compares equal.
 */
#include "content/content.h"
#include "world/world.h"
// placeholder bodies, replaced by the content readers
void load_sprite_file() {}
void load_garden_file() {}
void free_content() {}
void save_garden() {}
void load_garden() {}
TopEntry TopTen[TOP_ENTRIES];
TopEntry new_entry{" ", 0, 0, 0};
int16_t name_cursor, up_held, down_held, l_held, r_held;
int compare_scores(const TopEntry&, const TopEntry&) { return 0; }
void load_top_ten() {}
void record_result() {}
