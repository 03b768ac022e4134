// Sound effects named in "wav/racket.elf", the volume, and music tracks taken
// from "wav/music".
#pragma once

#include <cstdint>

extern int32_t effect_count;
extern int32_t volume;          // 0..128, starts at 16

// No audio device and no music at all (a headless replay): every sound call
// then does nothing, while the options and the track count go on as ever.
void set_sound_silent(bool silent);
bool sound_silent();
// Opens the mixer and loads the effects. Ends the process when the audio
// device cannot be had (status 1) or the list cannot be opened (status -1).
void open_audio();
// Plays effect n with `repeats` extra plays. A number without a loaded effect does nothing.
void play_effect(int16_t n, int16_t repeats);
void change_volume(int step);   // adds step to volume, clamps to 0..128, applies it
void set_volume(int level);     // applies level without changing volume
// Stops effect n's channel if it is playing.
void stop_effect(int16_t n);
void close_audio();
void next_track();
void pause_music();
void resume_music();
// Everything silent for the game's pause, and back as it was afterwards.
void hold_all_sound();
void release_all_sound();
// The current track, decoded by a process of its own. Loaded: its decoder
// runs or is starting and has not failed. Playing: loaded and started (paused
// or not), as a track picked with the music on is.
bool music_loaded();
bool music_playing();
bool music_paused();
// The decoder has answered and its samples flow.
bool music_streaming();
// The process started to decode the current track (it may be gone since), or
// -1 before one is started.
int music_decoder_pid();
// The level the music is mixed at, 0..128; set by set_volume.
void set_music_volume(int level);
int music_volume();
// Lets the track go and waits for every decoder to be gone.
void close_music();
