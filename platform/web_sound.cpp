// What the browser's SDL_mixer lacks.
#include <SDL.h>
#include <SDL_mixer.h>

extern "C" {

// The browser's mixer throws on this. Its audio is there from SDL_Init on,
// in the one format it plays.
int Mix_QuerySpec(int* frequency, Uint16* format, int* channels) {
  if (frequency) *frequency = MIX_DEFAULT_FREQUENCY;
  if (format) *format = MIX_DEFAULT_FORMAT;
  if (channels) *channels = 2;
  return 1;
}

// The browser's mixer throws on this too. The game sets every effect to one
// level, so the level of every channel is the same thing.
int Mix_VolumeChunk(Mix_Chunk* chunk, int volume) {
  if (!chunk) return -1;
  if (volume >= 0) Mix_Volume(-1, volume);
  return volume < 0 ? MIX_MAX_VOLUME : volume;
}

}  // extern "C"
