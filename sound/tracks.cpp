// Music tracks: the entries of "wav/music" in the order the listing gives
// them, counted from 1 with "." and ".." included; and the pause of all sound.
#include <SDL.h>
#include <SDL_mixer.h>
#include <dirent.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "sound/music_track.h"
#include "sound/sound.h"
#include "world/world.h"

namespace {

// Why the decoder should not be given this entry, or null when it may try.
// A pipe or a device would hold the decoder for good, and "." and ".." or a
// file too short for any format's magic are known not to be music.
const char* unloadable(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return nullptr;  // let the mixer say why
  if (!S_ISREG(st.st_mode)) return "not a regular file";
  if (st.st_size < 4) return "too short to be music";
  return nullptr;
}

// The entry numbered `wanted`, counting from 1, or null when the listing ends first.
const dirent* entry_at(DIR* dir, int wanted) {
  int number = 0;
  while (const dirent* entry = readdir(dir))
    if (++number == wanted) return entry;
  return nullptr;
}

bool silent = false;

void load_track(const char* name) {
  if (silent) return;
  const std::string path = std::string("wav/music/") + name;
  halt_track();
  if (const char* why = unloadable(path)) {
    std::fprintf(stderr, "Mix_LoadMUS(\"%s\"): %s\n", path.c_str(), why);
    return;
  }
  start_track(path, Options.music_on != 0);
}

}  // namespace

void set_sound_silent(bool on) { silent = on; }
bool sound_silent() { return silent; }

void next_track() {
  if (music_playing()) halt_track();
  Options.track = wrap16(Options.track + 1);
  DIR* dir = opendir("wav/music");
  if (!dir) return;
  const dirent* entry = entry_at(dir, Options.track);
  if (!entry) {
    // Past the last entry: back to the first one after "." and "..".
    Options.track = 3;
    rewinddir(dir);
    entry = entry_at(dir, Options.track);
  }
  if (entry) load_track(entry->d_name);
  set_volume(64);
  closedir(dir);
}

namespace {
struct SoundPause {
  bool audio = false;
  bool music = false;  // music that was playing and must play again
};

SoundPause pause_sound_now() {
  SoundPause p;
  p.audio = Mix_QuerySpec(nullptr, nullptr, nullptr) != 0;
  if (!p.audio) return p;
  p.music = music_playing() && !music_paused();
  pause_music();
  Mix_Pause(-1);
  return p;
}

void resume_sound(const SoundPause& p) {
  if (!p.audio) return;
  Mix_Resume(-1);
  if (p.music) resume_music();
}

SoundPause held_sound;
}  // namespace

void hold_all_sound() { held_sound = pause_sound_now(); }

void release_all_sound() { resume_sound(held_sound); }
