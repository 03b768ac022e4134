// Leaving, in the browser: there is no audio thread and no X display to
// guard, and no launcher to go back to. The page shows its own end screen
// when the game's exit reaches it (web/pre.js).
#include "platform/platform.h"

void guard_library_exits() {}
