#include "tools/gen.h"
// placeholder, replaced by the real generator
bool gen_pictures(const std::string&) { return true; }
