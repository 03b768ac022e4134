// The paused screen and the wait for the game to go on.
#include "platform/pause.h"

#include <SDL.h>

#include "platform/pacing.h"
#include "platform/platform.h"

namespace {

void (*pause_label)(SDL_Surface*) = nullptr;
void (*sound_off)() = nullptr;
void (*sound_on)() = nullptr;

constexpr uint32_t IDLE_MS = 10;

// The mark: a framed black card in the middle of the frame, with the two bars
// of the usual pause sign and the word under them. Drawn on the screen only;
// nothing the game keeps is touched.
void draw_pause_mark(SDL_Surface* s) {
  const Uint32 white = SDL_MapRGB(s->format, 255, 255, 255);
  const Uint32 black = SDL_MapRGB(s->format, 0, 0, 0);
  SDL_Rect frame{116, 90, 88, 60};
  SDL_FillRect(s, &frame, white);
  SDL_Rect card{118, 92, 84, 56};
  SDL_FillRect(s, &card, black);
  SDL_Rect left_bar{148, 98, 8, 24};
  SDL_Rect right_bar{164, 98, 8, 24};
  SDL_FillRect(s, &left_bar, white);
  SDL_FillRect(s, &right_bar, white);
  if (pause_label) pause_label(s);
}

SDL_Surface* copy_of(SDL_Surface* s) {
  SDL_Surface* copy = SDL_CreateRGBSurface(SDL_SWSURFACE, s->w, s->h, s->format->BitsPerPixel, s->format->Rmask,
                                           s->format->Gmask, s->format->Bmask, s->format->Amask);
  if (copy && SDL_BlitSurface(s, nullptr, copy, nullptr) != 0) {
    SDL_FreeSurface(copy);
    copy = nullptr;
  }
  return copy;
}

bool is_pause_key(const SDL_Event& e) {
  return e.type == SDL_KEYDOWN && (e.key.keysym.sym == SDLK_p || e.key.keysym.sym == SDLK_PAUSE);
}

bool focus_back(const SDL_Event& e) {
#ifdef __EMSCRIPTEN__
  // The browser's SDL: the tab shown again.
  if (e.type == SDL_WINDOWEVENT) return e.window.event == SDL_WINDOWEVENT_SHOWN;
#endif
  return e.type == SDL_ACTIVEEVENT && e.active.gain && (e.active.state & SDL_APPINPUTFOCUS);
}

}  // namespace

void platform_set_pause_label(void (*label)(SDL_Surface*)) { pause_label = label; }

void platform_set_pause_sound(void (*off)(), void (*on)()) {
  sound_off = off;
  sound_on = on;
}

void run_pause(PauseCause cause) {
  if (sound_off) sound_off();
  SDL_Surface* s = SDL_GetVideoSurface();
  SDL_Surface* frame = s ? copy_of(s) : nullptr;
  if (s) {
    draw_pause_mark(s);
    SDL_Flip(s);
  }
  SDL_WM_SetCaption("Buzz (paused)", "Buzz");
  for (bool paused = true; paused;) {
    // A signal or the close button ends the pause; the shell's reader then leaves.
    if (signal_arrived()) break;
    SDL_Event e;
    while (paused && SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) {
        note_window_closed();
        paused = false;
      }
      if (is_pause_key(e) || (cause == PauseCause::focus && focus_back(e))) paused = false;
    }
    if (paused) SDL_Delay(IDLE_MS);
  }
  SDL_WM_SetCaption("Buzz", "Buzz");
  if (s && frame) {
    SDL_BlitSurface(frame, nullptr, s, nullptr);
    SDL_Flip(s);
  }
  SDL_FreeSurface(frame);
  if (sound_on) sound_on();
  restart_frame_schedule();
}
