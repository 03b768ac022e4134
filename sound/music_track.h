// The one track that plays, as the track list (tracks.cpp) hands it over.
// The desktop decodes it in a process of its own (music.cpp); the page lets
// the browser decode it (platform/web_music.cpp).
#pragma once

#include <string>

// Lets the current track go, if there is one.
void halt_track();
// Takes the track at `path` as the current one, and plays it when `play`.
// A file that cannot be music ends with one line on stderr, never the game.
void start_track(const std::string& path, bool play);
