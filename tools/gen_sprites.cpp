#include "tools/gen.h"
// placeholder, replaced by the real generator
bool gen_sprites(const std::string&) { return true; }
