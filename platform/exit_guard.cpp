// Keeps every end of the game clear of the audio thread and of a display
// that has gone away. SDL_mixer mixes on SDL's audio thread; an exit that
// tears the libraries down while that thread still runs dies of a crash
// instead of ending with its status.
#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/exit.h"
#include "platform/platform.h"

namespace {

volatile bool display_lost = false;

void stop_audio() {
  int frequency = 0;
  int channels = 0;
  Uint16 format = 0;
  while (Mix_QuerySpec(&frequency, &format, &channels) > 0) Mix_CloseAudio();
  if (SDL_WasInit(SDL_INIT_AUDIO) != 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void stop_libraries() {
  stop_audio();
  // With the display gone, SDL's own shut-down would talk to it again.
  if (!display_lost && SDL_WasInit(SDL_INIT_EVERYTHING) != 0) SDL_Quit();
}

// An exit that does not come through exit_game (a library's own, or
// std::exit anywhere) still finds the audio thread stopped before the
// libraries are unloaded.
void stop_audio_at_exit() { stop_audio(); }

// Xlib calls this when the connection to the X server breaks. Its own default
// prints a line and exits while the audio thread runs; returning from here
// would do the same.
int on_display_lost(void*) {
  display_lost = true;
  static const char line[] = "the display has gone away\n";
  const ssize_t ignored = write(STDERR_FILENO, line, sizeof line - 1);
  (void)ignored;
  exit_game(1);
}

// SDL loads Xlib itself when it drives an X display; the game does not link it.
void guard_display() {
  void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (!x11) return;
  using IoErrorHandler = int (*)(void*);
  using SetIoErrorHandler = IoErrorHandler (*)(IoErrorHandler);
  if (void* set = dlsym(x11, "XSetIOErrorHandler")) reinterpret_cast<SetIoErrorHandler>(set)(on_display_lost);
  dlclose(x11);
}

}  // namespace

void guard_library_exits() {
  static bool guarded = false;
  if (!guarded) {
    guarded = true;
    set_exit_stopper(stop_libraries);
    std::atexit(stop_audio_at_exit);
  }
  guard_display();
}
