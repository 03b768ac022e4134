/*
 * Tests for the replay file format. A Replay built by sample() goes through ReplayWriter to disk
 * or through replay_bytes() to memory, and comes back through read_replay() from a file or
 * parse_replay() from bytes. The tests check that a round trip keeps every field and that each
 * older format version reads back only what it carried. They also check that truncated or
 * bit-flipped input is refused with a reason, that reading a file in chunks agrees with parsing
 * its bytes, and that oversized or non-regular files are turned away.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/replay_file.h"

namespace {

// Five events, one dump and one quit. With ended set, the recording also carries end_poll and
// result_digest after them. topten is absent and topten_gentle present, so both states of the
// optional tables are covered.
Replay sample(bool ended) {
  Replay r;
  r.header.seed = 1765000123u;
  r.header.game_version = "1.0";
  r.header.content_digest = 0x0123456789abcdefull;
  r.header.rules = 1;
  r.header.savegame = {true, {1, 2, 3, 4, 5}};
  r.header.topten = {false, {}};
  r.header.topten_gentle = {true, {9, 8, 7}};
  r.events = {{40, ReplayKind::press, 13}, {42, ReplayKind::release, 13}, {42000, ReplayKind::press, 6},
              {42001, ReplayKind::dump, 0}, {50000000ull, ReplayKind::quit, 0}};
  r.ended = ended;
  r.end_poll = 50000007ull;
  r.result_digest = 0xfeedfacecafebeefull;
  return r;
}

// end_poll and result_digest are compared only for an ended recording, since a cut one has
// neither.
void expect_same(const Replay& a, const Replay& b) {
  EXPECT_EQ(a.header.seed, b.header.seed);
  EXPECT_EQ(a.header.game_version, b.header.game_version);
  EXPECT_EQ(a.header.content_digest, b.header.content_digest);
  EXPECT_EQ(a.header.rules, b.header.rules);
  EXPECT_EQ(a.header.savegame.present, b.header.savegame.present);
  EXPECT_EQ(a.header.savegame.bytes, b.header.savegame.bytes);
  EXPECT_EQ(a.header.topten.present, b.header.topten.present);
  EXPECT_EQ(a.header.topten.bytes, b.header.topten.bytes);
  EXPECT_EQ(a.header.topten_gentle.present, b.header.topten_gentle.present);
  EXPECT_EQ(a.header.topten_gentle.bytes, b.header.topten_gentle.bytes);
  ASSERT_EQ(a.events.size(), b.events.size());
  for (size_t i = 0; i < a.events.size(); ++i) {
    EXPECT_EQ(a.events[i].poll, b.events[i].poll);
    EXPECT_EQ(a.events[i].kind, b.events[i].kind);
    EXPECT_EQ(a.events[i].button, b.events[i].button);
  }
  EXPECT_EQ(a.ended, b.ended);
  if (a.ended) {
    EXPECT_EQ(a.end_poll, b.end_poll);
    EXPECT_EQ(a.result_digest, b.result_digest);
  }
}

std::string temp_path(const char* name) { return testing::TempDir() + name; }

}  // namespace

TEST(ReplayFile, WhatIsWrittenReadsBackTheSame) {
  const Replay r = sample(true);
  // testing::TempDir() already ends in a separator, so the name is appended directly.
  const std::string path = temp_path("replay_roundtrip");
  {
    ReplayWriter w;
    int err = 0;
    ASSERT_TRUE(w.open(path.c_str(), r.header, err)) << err;
    for (const ReplayEvent& e : r.events) w.add(e);
    w.finish(r.end_poll, r.result_digest);
  }
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  // The writer and replay_bytes must agree byte for byte, so the in-memory tests below also speak
  // for files.
  EXPECT_EQ(bytes, replay_bytes(r));
  Replay back;
  std::string why;
  ASSERT_TRUE(read_replay(path.c_str(), back, why)) << why;
  expect_same(r, back);
  std::remove(path.c_str());
}

// A recording is written in the newest version, which carries the rule set
// and the gentle table; a file of an older version reads as what it carried:
// the first had no rule set (the original rules), neither the first nor the
// second the gentle table (absent).
TEST(ReplayFile, EachVersionReadsWhatItCarries) {
  struct Case {
    uint32_t version, rules, want_rules;
    bool want_gentle;
  };
  // Rows are {version written, rules set, rules expected back, gentle table expected}. Version 1
  // drops the rule set to 0, and versions 1 and 2 drop the gentle table.
  for (const Case& c : {Case{3, 1, 1, true}, Case{3, 0, 0, true}, Case{2, 1, 1, false}, Case{2, 0, 0, false},
                        Case{1, 1, 0, false}, Case{1, 0, 0, false}}) {
    SCOPED_TRACE(c.version);
    Replay r = sample(true);
    r.header.rules = c.rules;
    const std::vector<uint8_t> bytes = replay_bytes(r, c.version);
    // The format version is stored in byte 8 of the bytes.
    EXPECT_EQ(bytes[8], c.version);
    Replay back;
    std::string why;
    ASSERT_TRUE(parse_replay(bytes, back, why)) << why;
    EXPECT_EQ(back.header.version, c.version);
    r.header.rules = c.want_rules;
    // An empty table reads as absent.
    if (!c.want_gentle) r.header.topten_gentle = {};
    expect_same(r, back);
  }
  EXPECT_EQ(replay_bytes(sample(true))[8], REPLAY_VERSION);
}

// A recording cut short anywhere: at a record's edge it is a good replay of
// the run so far; anywhere else it is refused, never misread.

TEST(ReplayFile, EveryCutIsAPrefixOrRefused) {
  const std::vector<uint8_t> whole = replay_bytes(sample(true));
  // The header's size is the size of a recording with no events and no ending.
  const size_t header = replay_bytes(Replay{sample(false).header, {}, false, 0, 0}).size();
  for (size_t size = 0; size < whole.size(); ++size) {
    const std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
    Replay r;
    std::string why;
    // Every record is 16 bytes. The whole recording is the header plus 5 events plus 2 closing
    // records, and the last size tried is one byte short of that.
    const bool at_edge = size >= header && (size - header) % 16 == 0;
    if (at_edge) {
      ASSERT_TRUE(parse_replay(cut, r, why)) << size << ": " << why;
      EXPECT_FALSE(r.ended);
      // Cut between the result and the end record: the events are all there.
      EXPECT_EQ(r.events.size(), std::min((size - header) / 16, sample(true).events.size()));
    } else {
      ASSERT_FALSE(parse_replay(cut, r, why)) << size;
      EXPECT_FALSE(why.empty());
    }
  }
}

TEST(ReplayFile, AnyFlippedBitIsRefused) {
  const std::vector<uint8_t> whole = replay_bytes(sample(true));
  for (size_t at = 0; at < whole.size(); ++at) {
    for (int bit = 0; bit < 8; ++bit) {
      std::vector<uint8_t> bad = whole;
      bad[at] = static_cast<uint8_t>(bad[at] ^ (1 << bit));
      Replay r;
      std::string why;
      // A single flipped bit anywhere, including in the header, must make the whole parse fail.
      ASSERT_FALSE(parse_replay(bad, r, why)) << "byte " << at << " bit " << bit;
    }
  }
}

TEST(ReplayFile, RefusalsSayWhy) {
  struct Case {
    std::vector<uint8_t> bytes;
    const char* why;
  };
  std::vector<uint8_t> later = replay_bytes(sample(true));
  later[8] = 4;  // a format version from the future
  std::vector<uint8_t> none = replay_bytes(sample(true));
  none[8] = 0;
  std::vector<uint8_t> appended = replay_bytes(sample(true));
  // The last 16-byte record is copied and appended, which puts a record after the end, reported as
  // record 8.
  const std::vector<uint8_t> tail(appended.end() - 16, appended.end());
  appended.insert(appended.end(), tail.begin(), tail.end());
  Replay far = sample(false);
  far.events.back().poll = REPLAY_LAST_POLL + 1;
  Replay far_end = sample(true);
  far_end.end_poll = REPLAY_LAST_POLL + 1;
  Replay at_the_last = sample(false);
  // A poll exactly at REPLAY_LAST_POLL is still accepted; one past it is refused.
  at_the_last.events.back().poll = REPLAY_LAST_POLL;
  // A run that leaves at the very poll of its last event: it cannot have taken it.
  Replay same_poll = sample(true);
  same_poll.end_poll = same_poll.events.back().poll;
  // A null reason means the parse must succeed and leave why empty. The fifth event is reported as
  // record 5, and the end poll as record 7.
  const Case cases[] = {
      {{}, "not a replay file"},
      {replay_bytes(far), "record 5 lies past the longest run a replay may hold"},
      {replay_bytes(far_end), "record 7 lies past the longest run a replay may hold"},
      {replay_bytes(at_the_last), nullptr},
      {{'P', 'K', 3, 4, 0, 0, 0, 0, 0, 0}, "not a replay file"},
      {later, "replay format version 4; this game reads versions 1 to 3"},
      {none, "replay format version 0; this game reads versions 1 to 3"},
      {appended, "damaged at record 8"},
      {replay_bytes(same_poll), "damaged at record 7"},
  };
  // A fresh Replay and why for each case keep an earlier case's output from hiding a missing
  // message.
  for (const Case& c : cases) {
    Replay r;
    std::string why;
    EXPECT_EQ(parse_replay(c.bytes, r, why), c.why == nullptr);
    EXPECT_EQ(why, c.why ? c.why : "");
  }
}

// The file is read as a stream of records, in chunks; wherever a chunk ends,
// it reads as the same bytes do in memory.
TEST(ReplayFile, FileReadsAsItsBytesParse) {
  Replay big = sample(true);
  // 1001 savegame bytes shift the records off any round offset, so chunk edges fall at odd places
  // in the file.
  big.header.savegame.bytes.assign(1001, 7);  // the records start off any round number
  big.events.clear();
  for (uint64_t i = 0; i < 10000; ++i)
    big.events.push_back({i * 3, i % 2 ? ReplayKind::release : ReplayKind::press, static_cast<uint8_t>(i % 19)});
  big.end_poll = 40000;
  const std::vector<uint8_t> whole = replay_bytes(big);
  // 10000 events plus the 2 closing records, each 16 bytes, follow the header.
  const size_t header = whole.size() - 16 * (big.events.size() + 2);
  std::vector<uint8_t> flipped = whole;
  // Records 0 to 4095 make up the first chunk, so this flips a byte in record 4096.
  flipped[header + 16 * 4096 + 3] ^= 1;  // the first record of the second chunk
  const std::string path = temp_path("replay_stream");
  // The whole file, a flip in the second chunk, one byte short, cut at the chunk edge, cut
  // mid-record in the second chunk, header only, and header short by one.
  const std::vector<std::vector<uint8_t>> files = {
      whole,
      flipped,
      {whole.begin(), whole.end() - 1},
      {whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(header + 16 * 4096)},
      {whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(header + 16 * 4096 + 9)},
      {whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(header)},
      {whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(header - 1)},
  };
  for (size_t i = 0; i < files.size(); ++i) {
    SCOPED_TRACE(i);
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(files[i].data()), static_cast<std::streamsize>(files[i].size()));
    Replay from_file, from_memory;
    std::string why_file, why_memory;
    const bool read = read_replay(path.c_str(), from_file, why_file);
    EXPECT_EQ(read, parse_replay(files[i], from_memory, why_memory));
    // The refusal reasons must match too, not just whether the read succeeds.
    EXPECT_EQ(why_file, why_memory);
    if (read) expect_same(from_file, from_memory);
  }
  std::remove(path.c_str());
}

// A good replay padded far past any run is refused by its length, at once.
TEST(ReplayFile, FileLongerThanAnyRunIsRefused) {
  const std::string path = temp_path("replay_padded");
  const std::vector<uint8_t> bytes = replay_bytes(sample(true));
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // The file is extended to 1 GiB without writing any data, so the size check has to refuse it
  // before any record is read.
  ASSERT_EQ(truncate(path.c_str(), 1l << 30), 0);  // sparse: nothing is written
  Replay r;
  std::string why;
  EXPECT_FALSE(read_replay(path.c_str(), r, why));
  // The reason states the size limit in bytes.
  EXPECT_EQ(why, "longer than any run a replay may hold (71303168 bytes at most)");
  std::remove(path.c_str());
}

TEST(ReplayFile, WriterTakesOnlyARegularFile) {
  const std::string fifo = temp_path("replay_fifo");
  // A fifo left behind by an earlier run would make mkfifo fail.
  std::remove(fifo.c_str());
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  ReplayWriter w;
  int err = 0;
  EXPECT_FALSE(w.open(fifo.c_str(), sample(true).header, err));
  // A directory is refused as well as a fifo, and neither failed open leaves the writer open.
  EXPECT_FALSE(w.open(testing::TempDir().c_str(), sample(true).header, err));
  EXPECT_FALSE(w.is_open());
  std::remove(fifo.c_str());
  Replay r;
  std::string why;
  EXPECT_FALSE(read_replay(testing::TempDir().c_str(), r, why));
  // Reading a directory gives this exact reason.
  EXPECT_EQ(why, "not a regular file");
}
