// What the music decoder process and the game say to each other on the
// pipe: one line, then (after DECODER_PLAYS) raw samples in the game's own
// format for as long as the track plays.
#pragma once

inline constexpr const char* DECODER_NAME = "buzz-music-decoder";
inline constexpr const char* DECODER_PLAYS = "PLAY\n";
inline constexpr const char* DECODER_FAILS = "FAIL ";  // then the mixer's reason and a newline
// Samples per buffer in the decoder: the game's own, since where the mixer
// joins the end of a looping track to its start depends on it.
inline constexpr int DECODER_CHUNK = 128;

// The name the decoder is started under (it also links the decoder in).
const char* decoder_name();
