#include "tools/gen.h"
// placeholder, replaced by the real generator
bool gen_sounds(const std::string&) { return true; }
