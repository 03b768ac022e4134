/*
 * Empty font, menu and guide bodies: nothing is loaded, drawn or read.
 */
#include <SDL.h>
#include "shell/shell.h"
// placeholder bodies, replaced by the font, menu and guide
const FontStyle font_styles[FONT_STYLES] = {};
SDL_Surface* font_picture = nullptr;
void load_font() {}
void free_font() {}
void reload_font() {}
void glyph_rect(uint16_t, int, SDL_Rect*) {}
void draw_text(SDL_Surface*, int, int, const char*, int, int) {}
// One beyond the item count, whatever the cursor: 5 for a four-item menu.
int16_t run_menu(SDL_Surface*, const char* const*, int16_t, int16_t count) { return static_cast<int16_t>(count + 1); }
void draw_menu(SDL_Surface*, const char* const*, int16_t, int16_t) {}
void draw_menu_item(SDL_Surface*, int, int, const char*, int, int) {}
void run_guide() {}
