#include <SDL.h>
#include <cstdlib>
#include "platform/platform.h"
// placeholder bodies, replaced by the platform layer
void platform_init() {}
int poll_event(SDL_Event* e) { return SDL_PollEvent(e); }
void platform_set_passthrough(bool) {}
void install_signal_handlers(void (*)(int)) {}
void exec_launcher() { std::exit(0); }
