#include "sound/sound.h"
// placeholder bodies, replaced by the sound code
int32_t effect_count = 0;
int32_t volume = 16;
_Mix_Music* music = nullptr;
void open_audio() {}
void play_effect(int16_t, int16_t) {}
void change_volume(int) {}
void set_volume(int) {}
void close_audio() {}
void next_track() {}
