/*
 * Writes and reads replay files. A file is a header (magic, format version, seed, game version
 * name, content digest, rules from format 2, the starting files, and from format 3 a third file),
 * closed by a check. After it come 16-byte records, each carrying a check chained from the one
 * before. ReplayWriter writes the header at open and then each record as it comes. parse_replay (a
 * buffer) and read_replay (a file, read in chunks) share take_header and RecordReader, so both
 * accept and reject the same bytes. replay_bytes rebuilds a file from a Replay in a given format
 * version. Every integer is stored little-endian.
 */
#include "platform/replay_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/regular_file.h"

namespace {

constexpr char MAGIC[8] = {'B', 'U', 'Z', 'Z', 'R', 'P', 'L', 'Y'};
// An 8-byte field (a poll, an end poll or a digest), the kind, the button, two zero bytes and a
// 4-byte check.
constexpr size_t RECORD_SIZE = 16;
// Marks a starting file that is absent, which is not the same as one that is present and empty
// (size 0).
constexpr uint32_t NO_FILE = 0xFFFFFFFFu;

// Lowest byte first: 0x01020304 goes out as 04 03 02 01, and get_u32 reads it back from the
// highest index down.
void put_u32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void put_u64(std::vector<uint8_t>& out, uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
uint32_t get_u32(const uint8_t* p) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}
uint64_t get_u64(const uint8_t* p) {
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

// FNV-1a over the previous check's four bytes, then the new bytes, cut to 32 bits. Each check
// depends on every byte before it, so a record that is edited, dropped or moved fails its own
// check or the next one.
uint32_t check_of(const uint8_t* bytes, size_t size, uint32_t previous) {
  uint8_t seed[4];
  for (int i = 0; i < 4; ++i) seed[i] = static_cast<uint8_t>(previous >> (8 * i));
  return static_cast<uint32_t>(fnv1a64(bytes, size, fnv1a64(seed, 4)));
}

void put_file(std::vector<uint8_t>& out, const StartingFile& f) {
  if (!f.present) {
    put_u32(out, NO_FILE);
    return;
  }
  put_u32(out, static_cast<uint32_t>(f.bytes.size()));
  out.insert(out.end(), f.bytes.begin(), f.bytes.end());
}

// The fixed part is 40 bytes, matching the offsets take_header reads (name at 16, digest at 32).
// Fields are left out when the format version is too old to have them, so older formats can still
// be written.
std::vector<uint8_t> header_bytes(const ReplayHeader& h, uint32_t format = REPLAY_VERSION) {
  std::vector<uint8_t> out(MAGIC, MAGIC + sizeof MAGIC);
  put_u32(out, format);
  put_u32(out, h.seed);
  uint8_t version[REPLAY_GAME_VERSION_SIZE] = {};
  // A longer name is cut and a shorter one padded with zeros; a name that fills the field has no
  // terminator, which strnlen in take_header allows for.
  std::memcpy(version, h.game_version.data(), std::min(h.game_version.size(), sizeof version));
  out.insert(out.end(), version, version + sizeof version);
  put_u64(out, h.content_digest);
  if (format >= 2) put_u32(out, h.rules);
  put_file(out, h.savegame);
  put_file(out, h.topten);
  if (format >= 3) put_file(out, h.topten_gentle);
  // The header's check starts from 0; records chain on from this value.
  put_u32(out, check_of(out.data(), out.size(), 0));
  return out;
}

// Appends one record, chained to the check before it.
uint32_t put_record(std::vector<uint8_t>& out, uint64_t field, ReplayKind kind, uint8_t button, uint32_t previous) {
  // The record's own check covers only its 12 bytes after `at`, chained through `previous`.
  const size_t at = out.size();
  put_u64(out, field);
  out.push_back(static_cast<uint8_t>(kind));
  out.push_back(button);
  // The reader rejects any record whose two padding bytes are not zero.
  out.push_back(0);
  out.push_back(0);
  const uint32_t check = check_of(out.data() + at, 12, previous);
  put_u32(out, check);
  return check;
}

// Reads the starting files and the check of the header; `at` moves past it.
struct Cursor {
  const std::vector<uint8_t>& bytes;
  size_t at;
  // Written as a subtraction so it cannot overflow; `at` never passes the size.
  bool has(size_t n) const { return bytes.size() - at >= n; }
};

bool take_file(Cursor& c, StartingFile& f) {
  if (!c.has(4)) return false;
  const uint32_t size = get_u32(&c.bytes[c.at]);
  c.at += 4;
  f.present = size != NO_FILE;
  if (!f.present) return true;
  // The size is bounded before any bytes are copied, so a damaged size word cannot make a huge
  // allocation.
  if (size > REPLAY_LARGEST_STARTING_FILE || !c.has(size)) return false;
  f.bytes.assign(c.bytes.begin() + static_cast<std::ptrdiff_t>(c.at),
                 c.bytes.begin() + static_cast<std::ptrdiff_t>(c.at + size));
  c.at += size;
  return true;
}

bool take_header(Cursor& c, ReplayHeader& h, uint32_t& check, std::string& why) {
  if (!c.has(sizeof MAGIC) || std::memcmp(c.bytes.data(), MAGIC, sizeof MAGIC) != 0) {
    why = "not a replay file";
    return false;
  }
  // The magic is checked first, so a file that is not a replay is named as such and not as cut
  // short.
  if (!c.has(40)) {
    why = "cut short in its header";
    return false;
  }
  const uint32_t version = get_u32(&c.bytes[8]);
  if (version < REPLAY_OLDEST_VERSION || version > REPLAY_VERSION) {
    why = "replay format version " + std::to_string(version) + "; this game reads versions " +
          std::to_string(REPLAY_OLDEST_VERSION) + " to " + std::to_string(REPLAY_VERSION);
    return false;
  }
  h.version = version;
  h.seed = get_u32(&c.bytes[12]);
  const char* name = reinterpret_cast<const char*>(&c.bytes[16]);
  // strnlen stops at the first zero, or at the field's end when it has none.
  h.game_version.assign(name, strnlen(name, REPLAY_GAME_VERSION_SIZE));
  h.content_digest = get_u64(&c.bytes[32]);
  c.at = 40;
  h.rules = 0;
  if (version >= 2) {
    if (!c.has(4)) {
      why = "cut short in its header";
      return false;
    }
    h.rules = get_u32(&c.bytes[c.at]);
    c.at += 4;
  }
  if (!take_file(c, h.savegame) || !take_file(c, h.topten) || (version >= 3 && !take_file(c, h.topten_gentle)) ||
      !c.has(4)) {
    why = "cut short or damaged in its header";
    return false;
  }
  check = get_u32(&c.bytes[c.at]);
  // The check covers every header byte before it.
  if (check != check_of(c.bytes.data(), c.at, 0)) {
    why = "damaged in its header";
    return false;
  }
  c.at += 4;
  return true;
}

bool known_kind(uint8_t k, uint8_t button) {
  switch (static_cast<ReplayKind>(k)) {
    case ReplayKind::press:
    // Press and release accept any button number; every other kind must carry button 0.
    case ReplayKind::release: return true;  // a pad may have buttons past the handheld's
    case ReplayKind::quit:
    case ReplayKind::dump: return button == 0;
    case ReplayKind::result:
    case ReplayKind::end: return button == 0;
  }
  // Bytes that name no kind reach this return.
  return false;
}

}  // namespace

// `hash` lets a caller continue an earlier hash, as check_of does with its seed.
uint64_t fnv1a64(const uint8_t* bytes, size_t size, uint64_t hash) {
  for (size_t i = 0; i < size; ++i) {
    hash ^= bytes[i];
    hash *= 0x100000001b3ull;
  }
  return hash;
}

bool ReplayWriter::open(const char* path, const ReplayHeader& header, int& err) {
  // Never blocks on, or writes into, anything but a regular file.
  const int fd = open_regular_file(path, O_WRONLY | O_CREAT | O_NOCTTY, 0644);
  if (fd < 0) {
    err = fd == NOT_A_REGULAR_FILE ? EINVAL : errno;
    return false;
  }
  if (ftruncate(fd, 0) != 0) {
    err = errno;
    ::close(fd);
    return false;
  }
  const std::vector<uint8_t> bytes = header_bytes(header);
  // A short write counts as a failure as well.
  if (write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
    err = errno;
    ::close(fd);
    return false;
  }
  fd_ = fd;
  // The header's check starts the chain for the first record.
  check_ = get_u32(&bytes[bytes.size() - 4]);
  return true;
}

void ReplayWriter::put(const ReplayEvent& event, uint64_t field) {
  // After a failed write the descriptor is gone, so every later record, result and end included,
  // is dropped.
  if (fd_ < 0) return;
  std::vector<uint8_t> bytes;
  const uint32_t check = put_record(bytes, field, event.kind, event.button, check_);
  if (write(fd_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
    // A full disk: what is there stays a good replay of the run so far.
    ::close(fd_);
    fd_ = -1;
    return;
  }
  // The chain moves on only once the record is in the file.
  check_ = check;
}

void ReplayWriter::add(const ReplayEvent& event) { put(event, event.poll); }

void ReplayWriter::finish(uint64_t end_poll, uint64_t digest) {
  // The result must come before the end; RecordReader rejects an end record with no result before
  // it.
  put({0, ReplayKind::result, 0}, digest);
  put({0, ReplayKind::end, 0}, end_poll);
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

// A writer that is never finished leaves a file with no result or end record, which reads back as
// a run whose end was not written.
ReplayWriter::~ReplayWriter() {
  if (fd_ >= 0) ::close(fd_);
}

namespace {

// The records after the header, taken one whole record at a time in file
// order, each chained to the check before it.
class RecordReader {
 public:
  RecordReader(Replay& out, uint32_t check) : out_(out), check_(check) {}

  bool take(const uint8_t* r, std::string& why) {
    ++n_;
    // It also rejects any record after an end record.
    if (get_u32(r + 12) != check_of(r, 12, check_) || r[10] != 0 || r[11] != 0 || !known_kind(r[8], r[9]) ||
        out_.ended)
      return damaged(why);
    check_ = get_u32(r + 12);
    const uint64_t field = get_u64(r);
    const auto kind = static_cast<ReplayKind>(r[8]);
    // A result's field holds a digest, not a poll, so it alone is not bounded.
    if (kind != ReplayKind::result && field > REPLAY_LAST_POLL) {
      why = "record " + std::to_string(n_) + " lies past the longest run a replay may hold";
      return false;
    }
    if (kind == ReplayKind::result) {
      out_.result_digest = field;
      have_result_ = true;
    } else if (kind == ReplayKind::end) {
      // The run leaves at a poll after its last event's.
      if (!have_result_ || (!out_.events.empty() && field <= out_.events.back().poll)) return damaged(why);
      out_.ended = true;
      out_.end_poll = field;
    } else {
      // Events may share a poll but never go back in time, and none may follow the result.
      if (have_result_ || (!out_.events.empty() && field < out_.events.back().poll)) return damaged(why);
      out_.events.push_back({field, kind, r[9]});
    }
    return true;
  }

  // The bytes ran out: `left` of them were not a whole record.
  bool finish(size_t left, std::string& why) {
    if (left != 0) {
      why = "cut short in record " + std::to_string(n_ + 1);
      return false;
    }
    // Cut between its last two records: a run whose end was not written.
    if (!out_.ended) out_.result_digest = 0;
    return true;
  }

 private:
  bool damaged(std::string& why) const {
    why = "damaged at record " + std::to_string(n_);
    return false;
  }
  Replay& out_;
  uint32_t check_;
  size_t n_ = 0;
  bool have_result_ = false;
};

// Reads up to max bytes more into out; false with why on a read error.
bool read_more(int fd, std::vector<uint8_t>& out, size_t max, std::string& why) {
  const size_t start = out.size();
  // The vector is grown to the most that can be read and then shrunk to what was actually read; a
  // short read loops until EOF or max.
  out.resize(start + max);
  size_t got = 0;
  while (got < max) {
    const ssize_t n = read(fd, out.data() + start + got, max - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      why = std::strerror(errno);
      return false;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  out.resize(start + got);
  return true;
}

std::string too_long() {
  return "longer than any run a replay may hold (" + std::to_string(REPLAY_LARGEST_FILE) + " bytes at most)";
}

}  // namespace

bool parse_replay(const std::vector<uint8_t>& bytes, Replay& out, std::string& why) {
  // On failure, out keeps whatever was read before the fault.
  out = Replay{};
  Cursor c{bytes, 0};
  uint32_t check = 0;
  if (!take_header(c, out.header, check, why)) return false;
  RecordReader records(out, check);
  for (; bytes.size() - c.at >= RECORD_SIZE; c.at += RECORD_SIZE)
    if (!records.take(&bytes[c.at], why)) return false;
  return records.finish(bytes.size() - c.at, why);
}

// The header is read whole (it is small); the records follow as a stream,
// so a file padded to any size is never held in memory.
bool read_replay(const char* path, Replay& out, std::string& why) {
  out = Replay{};
  const int fd = open_regular_file(path, O_RDONLY);
  if (fd < 0) {
    why = fd == NOT_A_REGULAR_FILE ? "not a regular file" : std::strerror(errno);
    return false;
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  // The size is checked up front, and `total` catches a file that grows past it while being read.
  if (fstat(fd, &st) != 0 || static_cast<uint64_t>(st.st_size) > REPLAY_LARGEST_FILE) {
    why = too_long();
    return false;
  }
  // With the three files of format 3, the 64 bytes cover the 40 fixed bytes, the rules word, three
  // size words and the check (60 bytes); the rest bounds the starting files.
  constexpr size_t HEADER_AT_MOST = 64 + REPLAY_STARTING_FILES * static_cast<size_t>(REPLAY_LARGEST_STARTING_FILE);
  std::vector<uint8_t> bytes;
  if (!read_more(fd, bytes, HEADER_AT_MOST, why)) return false;
  Cursor c{bytes, 0};
  uint32_t check = 0;
  if (!take_header(c, out.header, check, why)) return false;
  RecordReader records(out, check);
  uint64_t total = bytes.size();
  // Record bytes read along with the header stay for the loop.
  bytes.erase(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(c.at));
  // 4096 records, 65536 bytes, per read.
  constexpr size_t CHUNK = 4096 * RECORD_SIZE;
  for (;;) {
    size_t at = 0;
    for (; bytes.size() - at >= RECORD_SIZE; at += RECORD_SIZE)
      if (!records.take(&bytes[at], why)) return false;
    // A partial record at the end is kept and completed by the next read.
    bytes.erase(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
    const size_t before = bytes.size();
    if (!read_more(fd, bytes, CHUNK, why)) return false;
    // No new bytes means end of file.
    if (bytes.size() == before) break;
    total += bytes.size() - before;
    if (total > REPLAY_LARGEST_FILE) {
      why = too_long();
      return false;
    }
  }
  return records.finish(bytes.size(), why);
}

std::vector<uint8_t> replay_bytes(const Replay& replay, uint32_t version) {
  std::vector<uint8_t> out = header_bytes(replay.header, version);
  uint32_t check = get_u32(&out[out.size() - 4]);
  for (const ReplayEvent& e : replay.events) check = put_record(out, e.poll, e.kind, e.button, check);
  // A replay without an end gets no result record either, just as RecordReader clears its digest.
  if (replay.ended) {
    check = put_record(out, replay.result_digest, ReplayKind::result, 0, check);
    put_record(out, replay.end_poll, ReplayKind::end, 0, check);
  }
  return out;
}
