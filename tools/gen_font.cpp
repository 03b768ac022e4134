#include "tools/gen.h"
// placeholder, replaced by the real generator
bool gen_font(const std::string&) { return true; }
