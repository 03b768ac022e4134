// A run's input written down as the readers take it, or played back to them
// in its place. Every poll of the input counts, empty or not, and an event
// is handed back at the very poll it was taken at; so each reader's pass,
// and the menus' held-press rule with it, comes out exactly as recorded.
// Time of day never enters: a replay skips the sleeps (fast) or keeps them
// (at the normal pace), and the world cannot tell.
#pragma once

#include <cstdint>

#include "platform/replay_file.h"

union SDL_Event;

// Recording: the header goes to path at once, and every event taken from
// now on after it. False (err set) when the file cannot be made.
bool start_recording(const char* path, const ReplayHeader& header, int& err);
// Playing back: from now on the readers get the replay's events and nothing
// of the player's. When the events run out (or the run reaches the poll at
// which the recording left) the window counts as closed, so the game leaves
// by its usual way.
void start_playback(const Replay& replay);
bool recording();
bool playing_back();
// The sleeps of the frame loop, the menus and the waits are skipped.
void set_fast(bool fast);
bool fast();
// Every sleep of the shell and the pacing goes through here.
void platform_sleep(uint32_t ms);
// The recording's last two records: where the run left and its digest.
void finish_recording(uint64_t digest);
// True while a replay has events it has not handed out yet.
bool replay_events_left();
// Polls so far.
uint64_t poll_count();
// While a replay plays, each poll that finds a new picture on the screen
// prints "frame <poll> <hash>" on stdout: 64-bit FNV-1a, taken eight bytes
// at a time, of the screen's rows of pixels. Two builds that draw alike
// print the same lines.
void set_frame_hashes(bool on);

// A program that plays the game by itself (the replay maker in tools/) gives
// its input here in place of the player's; a recording notes it as ever.
using InputSource = int (*)(SDL_Event* event);
void set_input_source(InputSource source);

// For poll_event: the replay's own poll, and the note of an event taken live.
int replay_poll(SDL_Event* event);
void note_taken(const SDL_Event& event);
void count_poll();
