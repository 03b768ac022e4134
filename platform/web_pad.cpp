// Pads in the browser. Its SDL counts every slot of the page's gamepad list,
// and Chromium keeps four, empty ones too; so it saw four pads where there
// were none, and opening the first failed. Here only the slots up to the
// last pad present count.
#include <SDL.h>
#include <emscripten.h>

extern "C" int SDL_NumJoysticks() {
  // clang-format off
  return EM_ASM_INT({
    var pads = SDL.getGamepads();
    var n = 0;
    for (var i = 0; i < pads.length; i++)
      if (pads[i]) n = i + 1;
    return n;
  });
  // clang-format on
}
