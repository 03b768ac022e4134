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

Replay sample(bool ended) {
  Replay r;
  r.header.seed = 1765000123u;
  r.header.game_version = "1.0";
  r.header.content_digest = 0x0123456789abcdefull;
  r.header.rules = 1;
  r.header.savegame = {true, {1, 2, 3, 4, 5}};
  r.header.topten = {false, {}};
  r.events = {{40, ReplayKind::press, 13}, {42, ReplayKind::release, 13}, {42000, ReplayKind::press, 6},
              {42001, ReplayKind::dump, 0}, {5000000000ull, ReplayKind::quit, 0}};
  r.ended = ended;
  r.end_poll = 5000000007ull;
  r.result_digest = 0xfeedfacecafebeefull;
  return r;
}

void expect_same(const Replay& a, const Replay& b) {
  EXPECT_EQ(a.header.seed, b.header.seed);
  EXPECT_EQ(a.header.game_version, b.header.game_version);
  EXPECT_EQ(a.header.content_digest, b.header.content_digest);
  EXPECT_EQ(a.header.rules, b.header.rules);
  EXPECT_EQ(a.header.savegame.present, b.header.savegame.present);
  EXPECT_EQ(a.header.savegame.bytes, b.header.savegame.bytes);
  EXPECT_EQ(a.header.topten.present, b.header.topten.present);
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
  EXPECT_EQ(bytes, replay_bytes(r));
  Replay back;
  std::string why;
  ASSERT_TRUE(read_replay(path.c_str(), back, why)) << why;
  expect_same(r, back);
  std::remove(path.c_str());
}

// A recording cut short anywhere: at a record's edge it is a good replay of
// the run so far; anywhere else it is refused, never misread.
// A recording is written in the newest version, which carries the rule set;
// a file of the first version, which had none, reads as the original rules
// and otherwise the same.
TEST(ReplayFile, EachVersionReadsWithItsRules) {
  struct Case {
    uint32_t version, rules, want_rules;
  };
  for (const Case& c : {Case{2, 1, 1}, Case{2, 0, 0}, Case{1, 1, 0}, Case{1, 0, 0}}) {
    Replay r = sample(true);
    r.header.rules = c.rules;
    const std::vector<uint8_t> bytes = replay_bytes(r, c.version);
    EXPECT_EQ(bytes[8], c.version);
    Replay back;
    std::string why;
    ASSERT_TRUE(parse_replay(bytes, back, why)) << c.version << ": " << why;
    r.header.rules = c.want_rules;
    expect_same(r, back);
  }
  EXPECT_EQ(replay_bytes(sample(true))[8], REPLAY_VERSION);
}

TEST(ReplayFile, EveryCutIsAPrefixOrRefused) {
  const std::vector<uint8_t> whole = replay_bytes(sample(true));
  const size_t header = replay_bytes(Replay{sample(false).header, {}, false, 0, 0}).size();
  for (size_t size = 0; size < whole.size(); ++size) {
    const std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
    Replay r;
    std::string why;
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
  later[8] = 3;  // a format version from the future
  std::vector<uint8_t> none = replay_bytes(sample(true));
  none[8] = 0;
  std::vector<uint8_t> appended = replay_bytes(sample(true));
  const std::vector<uint8_t> tail(appended.end() - 16, appended.end());
  appended.insert(appended.end(), tail.begin(), tail.end());
  const Case cases[] = {
      {{}, "not a replay file"},
      {{'P', 'K', 3, 4, 0, 0, 0, 0, 0, 0}, "not a replay file"},
      {later, "replay format version 3; this game reads versions 1 to 2"},
      {none, "replay format version 0; this game reads versions 1 to 2"},
      {appended, "damaged at record 8"},
  };
  for (const Case& c : cases) {
    Replay r;
    std::string why;
    EXPECT_FALSE(parse_replay(c.bytes, r, why));
    EXPECT_EQ(why, c.why);
  }
}

TEST(ReplayFile, WriterTakesOnlyARegularFile) {
  const std::string fifo = temp_path("replay_fifo");
  std::remove(fifo.c_str());
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  ReplayWriter w;
  int err = 0;
  EXPECT_FALSE(w.open(fifo.c_str(), sample(true).header, err));
  EXPECT_FALSE(w.open(testing::TempDir().c_str(), sample(true).header, err));
  EXPECT_FALSE(w.is_open());
  std::remove(fifo.c_str());
  Replay r;
  std::string why;
  EXPECT_FALSE(read_replay(testing::TempDir().c_str(), r, why));
  EXPECT_EQ(why, "not a regular file");
}
