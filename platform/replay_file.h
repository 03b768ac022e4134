// The replay file: what a recorded run needs to be played again exactly.
// Plain bytes and no SDL, so tests and tools can read and write it too.
// docs/replays.md describes the format.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Recordings are written in REPLAY_VERSION; every version from the oldest
// on still plays.
constexpr uint32_t REPLAY_VERSION = 3;
constexpr uint32_t REPLAY_OLDEST_VERSION = 1;
constexpr size_t REPLAY_GAME_VERSION_SIZE = 16;
// The longest run a replay may hold, in polls. A live game polls its input
// at most about a thousand times a second (a wait rests 1 ms between empty
// polls), so this is a day of play, which a fast replay spins through in
// seconds; a damaged poll number near 2^64 would keep it spinning for good.
constexpr uint64_t REPLAY_LAST_POLL = 24ull * 3600 * 1000;
// A starting file bigger than this is no player file of this game.
constexpr uint32_t REPLAY_LARGEST_STARTING_FILE = 1u << 20;
constexpr uint32_t REPLAY_STARTING_FILES = 3;  // savegame, topten, topten.gentle
// The largest replay file: the starting files at their largest and more
// than four million records, over 40 presses and releases a second all day.
constexpr uint64_t REPLAY_LARGEST_FILE = REPLAY_STARTING_FILES * uint64_t{REPLAY_LARGEST_STARTING_FILE} + (65ull << 20);

// A player file as it was when the recording began; absent when there was none.
struct StartingFile {
  bool present = false;
  std::vector<uint8_t> bytes;
};

struct ReplayHeader {
  // The format version the file was read in; a recording is always written
  // in REPLAY_VERSION.
  uint32_t version = REPLAY_VERSION;
  uint32_t seed = 0;
  std::string game_version;     // at most REPLAY_GAME_VERSION_SIZE bytes
  uint64_t content_digest = 0;  // of the content files that shape play
  // The rule set in play as the run began, by the world's number for it.
  // Version 1 has no such field: every run of it was played by the
  // original rules, number 0.
  uint32_t rules = 0;
  StartingFile savegame;
  StartingFile topten;
  // The gentle rules' table. Versions 1 and 2 do not carry it: it reads as
  // absent there.
  StartingFile topten_gentle;
};

enum class ReplayKind : uint8_t {
  press = 0,     // a joystick button pressed
  release = 1,   // and let go
  quit = 2,      // the quit event a handheld build hands its readers
  dump = 3,      // the developer's world dump
  result = 0xFE, // the final digest (in `poll`) of a run that ended
  end = 0xFF,    // the run left at this poll
};

// One event, taken at the game's poll number `poll` (every poll of the
// input counts, empty or not).
struct ReplayEvent {
  uint64_t poll = 0;
  ReplayKind kind = ReplayKind::press;
  uint8_t button = 0;
};

struct Replay {
  ReplayHeader header;
  std::vector<ReplayEvent> events;  // result and end excluded
  bool ended = false;               // false: the recording was interrupted
  uint64_t end_poll = 0;
  uint64_t result_digest = 0;
};

// 64-bit FNV-1a, the digest used for content, results and the record checks.
uint64_t fnv1a64(const uint8_t* bytes, size_t size, uint64_t hash = 0xcbf29ce484222325ull);

// Writes records as they come, each with one write of whole bytes, so a
// run cut short anywhere leaves a file that is good up to its last whole
// record.
class ReplayWriter {
 public:
  // False (and err set) when the file cannot be created.
  bool open(const char* path, const ReplayHeader& header, int& err);
  void add(const ReplayEvent& event);
  // The result record and the end record; the file is closed.
  void finish(uint64_t end_poll, uint64_t digest);
  bool is_open() const { return fd_ >= 0; }
  ~ReplayWriter();

 private:
  void put(const ReplayEvent& event, uint64_t field);
  int fd_ = -1;
  uint32_t check_ = 0;
};

// Reads a whole replay. On failure returns false with a one-line reason
// ("not a replay file", "damaged at record 12", ...). A file longer than any
// run, or a poll number past the longest run, is refused.
bool read_replay(const char* path, Replay& out, std::string& why);
// The same over bytes in memory (tests, the fuzz target).
bool parse_replay(const std::vector<uint8_t>& bytes, Replay& out, std::string& why);
// The bytes of a replay as ReplayWriter would leave them; or as an older
// version of the format had them (tests of what older files still do).
std::vector<uint8_t> replay_bytes(const Replay& replay, uint32_t version = REPLAY_VERSION);
