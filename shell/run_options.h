// The command line: nothing for a normal game, or a replay to record or to
// play back. What a replay needs from the rest of the shell goes through here.
#pragma once

#include <cstdint>
#include <string>

struct RunOptions {
  std::string record;         // --record FILE
  std::string replay;         // --replay FILE
  bool fast = false;          // --fast: no sleeps
  bool headless = false;      // --headless: no window, no sound
  bool replay_writes = false; // --replay-writes: the player's files may change
  bool frame_hashes = false;  // --frame-hashes: a line for each new picture on the screen
};

constexpr const char* USAGE =
    "usage: buzz [--record FILE | --replay FILE [--fast] [--headless] [--replay-writes] [--frame-hashes]]";

// False with the reason when the arguments are not a command line of the game.
bool parse_run_options(int argc, const char* const* argv, RunOptions& out, std::string& why);

// Takes the command line before anything else starts: a usage line and exit
// status 2 for a bad one, a one-line error and status 2 for a replay that
// cannot be played or a recording that cannot be made.
void take_command_line(int argc, char** argv);

// The seed of this run: the replay's, or the time of day.
uint32_t run_seed();
// A recording made by a program rather than a player picks its own seed
// (before take_command_line).
void set_run_seed(uint32_t seed);

// A replay older than format version 3 carries no gentle table: its run was
// recorded from the original rules' table alone, and plays back from it.
bool starts_from_original_table();

// The digest of the world as the saved garden holds it.
uint64_t world_digest();

// The results screen has taken the run's result (time, score, percent).
void note_run_result();

// Called on the way out, while the world is still there: a recording writes
// its last records; a replay prints its line. Returns the exit status a
// replay leaves with, or -1 when the game should leave as it always does.
int finish_run();
