// Recording and replaying whole runs: the command line, the replay's header,
// and the line a replay ends with.
#include "shell/run_options.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "content/content.h"
#include "content/file_store.h"
#include "shell/shell.h"
#include "platform/exit.h"
#include "platform/regular_file.h"
#include "platform/replay.h"
#include "sound/sound.h"
#include "world/world.h"

namespace {

// The content files that shape play; pictures and sounds do not.
constexpr const char* PLAY_CONTENT[] = {"bmp/garden.elf", "bmp/hummy.elf"};
#ifndef BUZZ_VERSION
#define BUZZ_VERSION "unknown"  // a build that does not name its version (the fuzz build)
#endif
// Written into each recording's header; a replay made by another version only draws a warning from
// start_replay, not a refusal.
constexpr const char* GAME_VERSION = BUZZ_VERSION;

RunOptions options;
// The chosen seed if set_run_seed ran before take_command_line, else the time of day; a replay
// then overwrites it with its recorded seed.
uint32_t seed = 0;
bool seed_chosen = false;
uint32_t chosen_seed = 0;
// Both come from the replay and are checked by finish_run; the digest is compared only when the
// recording ended properly.
uint64_t recorded_digest = 0;
bool recorded_ended = false;
// Stays at REPLAY_VERSION unless a replay sets it to its header's version, which
// starts_from_original_table tests against 3.
uint32_t replay_version = REPLAY_VERSION;

// Kept apart from Bug because the results screen clears the score before the run reaches
// finish_run.
struct RunResult {
  bool taken = false;
  uint32_t clock = 0;
  int16_t score = 0, percent = 0;
};
RunResult result;

// Exits with status 2, the same status take_command_line gives a bad command line.
[[noreturn]] void refuse(const std::string& what) {
  std::fprintf(stderr, "buzz: %s\n", what.c_str());
  std::exit(2);
}

// A file's bytes, or false when it cannot be read.
bool read_whole(const char* path, std::vector<uint8_t>& out) {
  out.clear();
  const int fd = open_regular_file(path, O_RDONLY);
  if (fd < 0) return false;
  uint8_t chunk[16384];
  ssize_t n;
  // Reads to end of file, retrying reads cut by a signal; any other error leaves n negative, so
  // the result is false while out holds what was read so far.
  while ((n = read(fd, chunk, sizeof chunk)) != 0) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    out.insert(out.end(), chunk, chunk + n);
  }
  close(fd);
  return n == 0;
}

// Each file's length and bytes (a missing one counts as its own value).
uint64_t content_digest() {
  // Chains each file into the hash of empty input. The length goes in first as eight little-endian
  // bytes, so a missing file (length UINT64_MAX, no bytes) hashes unlike an empty one (length 0).
  uint64_t hash = fnv1a64(nullptr, 0);
  for (const char* path : PLAY_CONTENT) {
    std::vector<uint8_t> bytes;
    const uint64_t size = read_whole(path, bytes) ? bytes.size() : UINT64_MAX;
    uint8_t size_bytes[8];
    for (int i = 0; i < 8; ++i) size_bytes[i] = static_cast<uint8_t>(size >> (8 * i));
    hash = fnv1a64(size_bytes, sizeof size_bytes, hash);
    hash = fnv1a64(bytes.data(), bytes.size(), hash);
  }
  return hash;
}

// Takes at most REPLAY_LARGEST_STARTING_FILE bytes; the error code is dropped, and only present
// says whether the file was read.
StartingFile starting_file(const char* path) {
  StartingFile f;
  int err = 0;
  f.present = read_file_start(path, REPLAY_LARGEST_STARTING_FILE, f.bytes, err);
  return f;
}

// A file absent when recording is passed as null, so the replay finds it missing too.
void serve_from_memory(const char* path, const StartingFile& f) {
  put_file_in_memory(path, f.present ? &f.bytes : nullptr);
}

// The header holds the seed, rules, content digest and the three player files as they stood before
// play; a recording that cannot be opened ends the program.
void start_record() {
  ReplayHeader h;
  h.seed = seed;
  h.game_version = GAME_VERSION;
  h.content_digest = content_digest();
  h.rules = static_cast<uint32_t>(Rules);
  h.savegame = starting_file("savegame");
  h.topten = starting_file("topten");
  h.topten_gentle = starting_file("topten.gentle");
  int err = 0;
  if (!start_recording(options.record.c_str(), h, err))
    refuse("cannot record to " + options.record + ": " + file_error_text(err));
}

// An unreadable replay, other content or an unknown rule set is refused; a differing game version
// only warns. The recorded rules and seed are taken only after these checks.
void start_replay() {
  Replay replay;
  std::string why;
  const std::string name = "replay " + options.replay + ": ";
  if (!read_replay(options.replay.c_str(), replay, why)) refuse(name + why);
  if (replay.header.content_digest != content_digest())
    refuse(name + "made with other content files (bmp/garden.elf, bmp/hummy.elf); record it again");
  if (replay.header.game_version != GAME_VERSION)
    std::fprintf(stderr, "buzz: %srecorded by game version %s, this is %s\n", name.c_str(),
                 replay.header.game_version.c_str(), GAME_VERSION);
  if (replay.header.rules != static_cast<uint32_t>(RULES_ORIGINAL) &&
      replay.header.rules != static_cast<uint32_t>(RULES_GENTLE))
    refuse(name + "unknown rule set " + std::to_string(replay.header.rules));
  Rules = static_cast<int16_t>(replay.header.rules);
  seed = replay.header.seed;
  recorded_digest = replay.result_digest;
  recorded_ended = replay.ended;
  replay_version = replay.header.version;
  keep_player_files_in_memory(options.replay_writes);
  serve_from_memory("savegame", replay.header.savegame);
  serve_from_memory("topten", replay.header.topten);
  serve_from_memory("topten.gentle", replay.header.topten_gentle);
  if (!replay.ended) std::fprintf(stderr, "buzz: %sthe recording was cut short; played to its last event\n", name.c_str());
  set_fast(options.fast);
  set_frame_hashes(options.frame_hashes);
  // Set here, before the game starts SDL, so the dummy drivers are the ones it picks up.
  if (options.headless) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Nobody sees the window, and scaling it up was most of a fast run's work.
    setenv("SDL12COMPAT_WINDOW_SCALING", "1", 1);
    set_sound_silent(true);
  }
  start_playback(replay);
}

}  // namespace

bool parse_run_options(int argc, const char* const* argv, RunOptions& out, std::string& why) {
  // Reset first, so nothing from an earlier call survives a failed parse. Example: "--replay r
  // --fast" gives replay "r" with fast; "--fast" alone is refused below.
  out = RunOptions{};
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    std::string* file = arg == "--record" ? &out.record : arg == "--replay" ? &out.replay : nullptr;
    if (file) {
      // An empty next argument counts as missing, so an empty file name is refused.
      if (i + 1 >= argc || argv[i + 1][0] == '\0') {
        why = arg + " needs a file";
        return false;
      }
      if (!file->empty()) {
        why = arg + " given twice";
        return false;
      }
      *file = argv[++i];
    } else if (arg == "--fast") {
      out.fast = true;
    } else if (arg == "--headless") {
      out.headless = true;
    } else if (arg == "--replay-writes") {
      out.replay_writes = true;
    } else if (arg == "--frame-hashes") {
      out.frame_hashes = true;
    } else {
      why = "unknown option " + arg;
      return false;
    }
  }
  if (!out.record.empty() && !out.replay.empty()) {
    why = "--record and --replay do not go together";
    return false;
  }
  if (out.replay.empty() && (out.fast || out.headless || out.replay_writes || out.frame_hashes)) {
    why = "--fast, --headless, --replay-writes and --frame-hashes go with --replay";
    return false;
  }
  return true;
}

void take_command_line(int argc, char** argv) {
  std::string why;
  if (!parse_run_options(argc, argv, options, why)) {
    std::fprintf(stderr, "buzz: %s; %s\n", why.c_str(), USAGE);
    std::exit(2);
  }
  // Fixed before start_replay, which replaces it with the recorded seed.
  seed = seed_chosen ? chosen_seed : static_cast<uint32_t>(std::time(nullptr));
  // A recording or a replay starts in the original rules without a question,
  // whatever the player's settings say, so that a run plays the same anywhere.
  if (options.record.empty() && options.replay.empty()) take_settings();
  if (!options.record.empty()) start_record();
  if (!options.replay.empty()) start_replay();
}

uint32_t run_seed() { return seed; }

// Version 3 is the first format whose header carries the gentle table.
bool starts_from_original_table() { return playing_back() && replay_version < 3; }

void set_run_seed(uint32_t s) {
  chosen_seed = s;
  seed_chosen = true;
}

uint64_t world_digest() {
  // Hashes the garden's saved bytes, so two runs match when they would save the same garden.
  const std::vector<uint8_t> bytes = saved_garden_bytes();
  return fnv1a64(bytes.data(), bytes.size());
}

void note_run_result() {
  result = {true, Clock, Bug.score, Bug.percent};
}

// A recording writes its final digest and returns -1. A replay prints its line, then returns 1 if
// events were left or a fully recorded run ended with another digest, else 0.
int finish_run() {
  if (recording()) finish_recording(world_digest());
  if (!playing_back()) return -1;
  const uint64_t digest = world_digest();
  // The run's result: the one the results screen took, if it came to that.
  const RunResult shown = result.taken ? result : RunResult{false, Clock, Bug.score, Bug.percent};
  const ClockFace face = clock_face(shown.clock);
  // The score prints as an unsigned 16-bit number, as the heads-up line shows it.
  std::printf("replay: digest %016" PRIx64 " score %d percent %d time %02d:%02d garden_done %d\n", digest,
              static_cast<uint16_t>(shown.score), shown.percent, face.minutes, face.seconds, garden_done ? 1 : 0);
  std::fflush(stdout);
  if (replay_events_left()) {
    // Stopped from outside (a signal, the window closed), or the game now
    // ends the run sooner than it did.
    std::fprintf(stderr, "buzz: replay %s: the game left before the replay's last event\n", options.replay.c_str());
    return 1;
  }
  // A cut-short recording has no digest to compare, so only the events check applies to it.
  if (recorded_ended && digest != recorded_digest) {
    std::fprintf(stderr, "buzz: replay %s: the run went another way (recorded digest %016" PRIx64 ")\n",
                 options.replay.c_str(), recorded_digest);
    return 1;
  }
  return 0;
}
