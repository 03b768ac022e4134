/*
 * Checks parse_run_options against command lines it must accept and ones it must refuse. Each case
 * goes through parse, which puts a program name in front so the options start at index one, as in
 * a real argv. Accepted lines are compared field by field with an expected RunOptions; refused
 * lines must return false with the exact reason text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/run_options.h"

namespace {

// The vector comes by value, so inserting the program name leaves the case's own list untouched,
// and args.data() points into it only for the length of the call.
bool parse(std::vector<const char*> args, RunOptions& out, std::string& why) {
  args.insert(args.begin(), "buzz");
  return parse_run_options(static_cast<int>(args.size()), args.data(), out, why);
}

}  // namespace

TEST(RunOptions, CommandLinesTheGameTakes) {
  struct Case {
    std::vector<const char*> args;
    // Filled positionally as record, replay, fast, headless, replay_writes, frame_hashes; fields
    // not given stay at their defaults.
    RunOptions want;
  };
  // The last case shows that the word after --replay is always taken as its file, even when it
  // looks like an option.
  const Case cases[] = {
      {{}, {}},
      {{"--record", "run.rp"}, {"run.rp", "", false, false, false}},
      {{"--replay", "run.rp"}, {"", "run.rp", false, false, false}},
      {{"--fast", "--replay", "r", "--headless"}, {"", "r", true, true, false}},
      {{"--replay", "r", "--replay-writes"}, {"", "r", false, false, true}},
      {{"--replay", "r", "--frame-hashes"}, {"", "r", false, false, false, true}},
      {{"--replay", "--fast"}, {"", "--fast", false, false, false}},  // a file may be called that
  };
  for (const Case& c : cases) {
    RunOptions got;
    std::string why;
    ASSERT_TRUE(parse(c.args, got, why)) << why;
    EXPECT_EQ(got.record, c.want.record);
    EXPECT_EQ(got.replay, c.want.replay);
    EXPECT_EQ(got.fast, c.want.fast);
    EXPECT_EQ(got.headless, c.want.headless);
    EXPECT_EQ(got.replay_writes, c.want.replay_writes);
    EXPECT_EQ(got.frame_hashes, c.want.frame_hashes);
  }
}

TEST(RunOptions, CommandLinesRefusedWithAReason) {
  struct Case {
    std::vector<const char*> args;
    const char* why;
  };
  // Every case must fail with exactly this text; an empty file name counts as no file, and the
  // four flags are refused both alone and beside --record.
  const Case cases[] = {
      {{"--bogus"}, "unknown option --bogus"},
      {{"-h"}, "unknown option -h"},
      {{"savegame"}, "unknown option savegame"},
      {{"--record"}, "--record needs a file"},
      {{"--replay", ""}, "--replay needs a file"},
      {{"--replay", "a", "--replay", "b"}, "--replay given twice"},
      {{"--record", "a", "--replay", "b"}, "--record and --replay do not go together"},
      {{"--fast"}, "--fast, --headless, --replay-writes and --frame-hashes go with --replay"},
      {{"--record", "a", "--headless"}, "--fast, --headless, --replay-writes and --frame-hashes go with --replay"},
      {{"--frame-hashes"}, "--fast, --headless, --replay-writes and --frame-hashes go with --replay"},
  };
  for (const Case& c : cases) {
    RunOptions got;
    std::string why;
    EXPECT_FALSE(parse(c.args, got, why));
    EXPECT_EQ(why, c.why);
  }
}
