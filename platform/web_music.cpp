// The current music track in the page. The page runs no second process to
// decode it in, and needs none: the browser's SDL hands the file to the
// browser's own audio decoding, outside the game's memory, so a damaged
// track fails there and the game plays on in silence.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "sound/music_track.h"
#include "sound/sound.h"

namespace {

Mix_Music* track = nullptr;
bool started = false;
bool paused = false;
int level = MIX_MAX_VOLUME;

}  // namespace

void halt_track() {
  if (!track) return;
  Mix_HaltMusic();
  Mix_FreeMusic(track);
  track = nullptr;
  started = paused = false;
}

void start_track(const std::string& path, bool play) {
  halt_track();
  track = Mix_LoadMUS(path.c_str());
  if (!track) {
    std::fprintf(stderr, "Mix_LoadMUS(\"%s\"): %s\n", path.c_str(), Mix_GetError());
    return;
  }
  if (!play) return;
  Mix_VolumeMusic(level);
  if (Mix_PlayMusic(track, -1) < 0) return;
  started = true;
  if (paused) Mix_PauseMusic();
}

bool music_loaded() { return track != nullptr; }
bool music_playing() { return track && started; }
bool music_paused() { return paused; }
// The browser decodes as it plays: a loaded track is a streaming one.
bool music_streaming() { return music_loaded(); }
int music_decoder_pid() { return -1; }

void set_music_volume(int wanted) {
  level = std::clamp(wanted, 0, static_cast<int>(MIX_MAX_VOLUME));
  Mix_VolumeMusic(level);
}

int music_volume() { return level; }

void pause_music() {
  paused = true;
  if (music_playing()) Mix_PauseMusic();
}

void resume_music() {
  paused = false;
  if (music_playing()) Mix_ResumeMusic();
}

void close_music() { halt_track(); }
