// Every unit test program runs without a window or a sound card unless the
// caller asks for real drivers. A run meant for a particular SDL (the
// classic 1.2.15 one, put first on the library path) stops at once when
// another is loaded, rather than passing on the wrong library.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct Version {
  unsigned char major, minor, patch;
};

void check_expected_sdl() {
  const char* wanted = std::getenv("BUZZ_EXPECT_SDL");
  if (!wanted || !*wanted) return;
  using Linked = const Version* (*)();
  auto linked = reinterpret_cast<Linked>(dlsym(RTLD_DEFAULT, "SDL_Linked_Version"));
  if (!linked) return;  // a program without SDL: nothing to check
  const Version* v = linked();
  char have[16];
  std::snprintf(have, sizeof have, "%d.%d.%d", v->major, v->minor, v->patch);
  if (std::strcmp(have, wanted) != 0) {
    std::fprintf(stderr, "SDL %s is loaded, but this run is meant for SDL %s\n", have, wanted);
    std::exit(1);
  }
}

const bool headless = [] {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  check_expected_sdl();
  return true;
}();

}  // namespace
