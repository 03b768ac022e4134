// Sound effects named in "wav/racket.elf", one reserved mixer channel each,
// and the volume shared by effects and music.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/data_file.h"
#include "platform/exit.h"
#include "platform/regular_file.h"
#include "sound/sound.h"
#include "world/world.h"

int32_t effect_count = 0;
int32_t volume = 16;

namespace {

const char* const sound_list = "wav/racket.elf";

// No real list comes near this many effects. The header's count only bounds
// how many names are taken; the table and the channels grow with the names
// actually listed, so a wild count costs nothing.
constexpr int32_t MOST_EFFECTS = 256;  // the figure in the warning below

// Entry i is effect number i, one per effect that loaded.
std::vector<Mix_Chunk*> Effects;
size_t listed = 0;  // names taken within the header's count, loaded or not
bool header_seen = false;

void free_effects() {
  for (Mix_Chunk* chunk : Effects)
    if (chunk) Mix_FreeChunk(chunk);
  Effects.clear();
  listed = 0;
  header_seen = false;
}

void read_header(const char* values) {
  if (header_seen) {
    std::fprintf(stderr, "%s: #:%s ignored: a second header\n", sound_list, values);
    return;
  }
  int32_t count = 0;
  parse_values(values, &count, 1);
  if (count > MOST_EFFECTS) {
    warn_record(sound_list, '#', values, "capped at 256 effects");
    count = MOST_EFFECTS;
  }
  effect_count = std::max(count, 0);
  header_seen = true;
}

// A name before the header, or beyond the count it gives, has no entry to go
// into: it is left out with one line rather than written past the table.
void load_effect(const char* name) {
  if (!header_seen || listed == static_cast<size_t>(effect_count)) {
    std::fprintf(stderr, "%s: w:%s ignored: %s\n", sound_list, name,
                 header_seen ? "more effects than the header counts" : "effect before the # header");
    return;
  }
  ++listed;
  const std::string path = std::string("wav/") + name + ".wav";
  // A pipe or a device would hold the start-up in its read for good.
  SDL_RWops* stream = open_regular_stream(path.c_str());
  Mix_Chunk* chunk = stream ? Mix_LoadWAV_RW(stream, 1) : nullptr;
  if (!chunk) {
    std::fprintf(stderr, "error load %s: %s\n", path.c_str(), Mix_GetError());
    return;
  }
  Effects.push_back(chunk);
}

bool any_record = false;

void on_record(char key, const char* values) {
  any_record = true;
  if (key == '#') read_header(values);
  else if (key == 'w') load_effect(values);
}

// The loaded effect with number n, or null when there is none.
Mix_Chunk* effect(int n) {
  return n >= 0 && static_cast<size_t>(n) < Effects.size() ? Effects[static_cast<size_t>(n)] : nullptr;
}

}  // namespace

void open_audio() {
  if (Options.audio_ready == 0 || sound_silent()) return;
  if (Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 128) < 0) {
    std::fprintf(stderr, "error initialize audio: %s\n", Mix_GetError());
    exit_game(1);
  }
  free_effects();
  effect_count = 0;
  any_record = false;
  if (!read_data_file(sound_list, "#w", on_record)) {
    std::fputs("error reading wav/racket.elf\n", stderr);
    exit_game(-1);
  }
  // Records that break the list have had their lines; an empty list has its own.
  if (!any_record) std::fprintf(stderr, "%s: no records read; there are no sound effects\n", sound_list);
  // One channel for each effect number a listed name could take.
  const int channels = static_cast<int>(listed);
  Mix_AllocateChannels(channels);
  Mix_ReserveChannels(channels);
  set_volume(64);
}

void play_effect(int16_t n, int16_t repeats) {
  if (Options.audio_ready == 0) return;
  // The menu blip counts as part of the music: it still plays with effects off.
  if (Options.noise_on == 0 && !(n == EFFECT_BLIP && Options.music_on != 0)) return;
  Mix_Chunk* chunk = effect(n);
  if (!chunk) return;
  stop_effect(n);
  if (Mix_PlayChannel(n, chunk, repeats) < 0) std::fprintf(stderr, "Mix_PlayChannel: %s\n", Mix_GetError());
}

void stop_effect(int16_t n) {
  if (Mix_Playing(n)) Mix_HaltChannel(n);
}

void change_volume(int step) {
  volume = static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(volume) + step, 0, 128));
  set_volume(volume);
}

void set_volume(int level) {
  if (Options.music_on != 0) set_music_volume(level);
  if (Options.audio_ready == 0) return;
  for (Mix_Chunk* chunk : Effects) Mix_VolumeChunk(chunk, level);
}

void close_audio() {
  free_effects();
  effect_count = 0;
  close_music();
  Mix_CloseAudio();
}
