#include "tools/gen.h"
// placeholder, replaced by the real generator
bool gen_sprites(const std::string&) { return true; }
SDL_Surface* generated_sheet() { return nullptr; }
SDL_Surface* generated_booty_sheet() { return nullptr; }
GenFrame generated_frame(int, int) { return GenFrame{0, 0, 0, 0}; }
