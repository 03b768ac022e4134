#include "content/content.h"
// placeholder bodies, replaced by the top-ten screens
int run_name_entry(SDL_Surface*) { return 0; }
void draw_top_ten(SDL_Surface*) {}
