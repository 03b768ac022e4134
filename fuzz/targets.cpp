/*
 * Runs one fuzz input through a game loader and then through the code that uses what was loaded,
 * aborting wherever a result breaks a rule the loader should keep. Each file target enters the
 * scratch game copy, writes the input over one fixed file and loads it by the game's own path.
 * Those that draw open the screen and rebuild the world before playing. A Dice seeded from the
 * input's hash makes every run replay exactly, while the replay target works in memory alone.
 */
#include "targets.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "content/content.h"
#include "content/data_file.h"
#include "content/top_ten.h"
#include "harness.h"
#include "platform/replay_file.h"
#include "shell/shell.h"
#include "sound/sound.h"
#include "world/world.h"

namespace fuzz {

namespace {

constexpr const char* KEY_SETS[] = {"sqg#", "#w"};

// Aborting, rather than throwing or returning, ends the run as a crash tied to this exact input.
void check(bool ok) {
  if (!ok) std::abort();
}

Dice dice_for(const uint8_t* data, size_t size) { return Dice{hash(data, size)}; }

}  // namespace

void run_record(const uint8_t* data, size_t size) {
  enter_scratch_game();
  if (size == 0) return;
  // Only the low bit of the first byte picks the key set; the bytes after it are the file, and an
  // empty input has no selector, so it returns above.
  const char* keys = KEY_SETS[data[0] & 1];
  write_file("record.elf", data + 1, size - 1);
  int records = 0;
  read_data_file("record.elf", keys, [&](char key, const char* values) {
    // Each record must carry one of the chosen keys, and its values must leave three bytes of
    // RECORD_SIZE free.
    check(key != '\0' && std::strchr(keys, key) != nullptr);
    check(std::strlen(values) <= RECORD_SIZE - 3);
    int32_t v[8];
    const int found = parse_values(values, v, 8);
    check(found >= 0);
    // Slots that parse_values did not fill must read zero.
    for (int i = found; i < 8; ++i) check(v[i] == 0);
    ++records;
  });
  // The same text straight from memory, as a terminated string.
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  char record[RECORD_SIZE];
  // Reading the same text from memory must find a record exactly when the file reader delivered at
  // least one.
  const bool found = read_record(text.c_str(), record, keys);
  check(found == (records > 0));
  if (found) check(std::strlen(record) < RECORD_SIZE && record[1] == ':');
}

void run_sprite_file(const uint8_t* data, size_t size) {
  enter_scratch_game();
  open_screen();
  write_file("bmp/hummy.elf", data, size);
  fresh_world();
  Dice dice = dice_for(data, size);
  play(dice, 40);
  free_content();
}

void run_garden_file(const uint8_t* data, size_t size) {
  enter_scratch_game();
  open_screen();
  write_file("bmp/garden.elf", data, size);
  fresh_world();
  Dice dice = dice_for(data, size);
  play(dice, 20);
  spring_mix();
  build_buds();
  play(dice, 20);
  free_content();
}

void run_sound_list(const uint8_t* data, size_t size) {
  enter_scratch_game();
  write_file("wav/racket.elf", data, size);
  Options = {1, 1, 1, 2};
  open_audio();
  for (int16_t n = -1; n <= 8; ++n) play_effect(n, 0);
  change_volume(200);
  change_volume(-300);
  close_audio();
}

void run_savegame(const uint8_t* data, size_t size) {
  enter_scratch_game();
  open_screen();
  fresh_world();
  write_file("savegame", data, size);
  load_garden();
  Options.audio_ready = 0;  // no mixer here to obey it
  // CONTINUE
  GameState = STATE_PLAY;
  // A bee loaded with no lives is respawned and the spider reset before play.
  if (Bug.lives == 0) {
    respawn_bee();
    reset_spider();
  }
  Dice dice = dice_for(data, size);
  play(dice, 200);
  free_content();
}

void run_top_ten(const uint8_t* data, size_t size) {
  enter_scratch_game();
  open_screen();
  write_file("topten", data, size);
  garden_done = 0;
  load_top_ten();
  draw_top_ten(screen);
  Dice dice = dice_for(data, size);
  // Score, percent and clock come from the dice, so each input tries a different result against
  // its table.
  Bug.score = static_cast<int16_t>(dice.next());
  Bug.percent = static_cast<int16_t>(dice.next());
  Clock = dice.next();
  record_result();
  if (result_enters_table()) enter_result();
  draw_top_ten(screen);
  char line[40];
  for (const TopEntry& e : TopTen) format_top_entry(e, line, sizeof line);
}

void run_replay(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  Replay r;
  std::string why;
  if (!parse_replay(bytes, r, why)) {
    check(!why.empty());
    return;
  }
  // Events must come in nondecreasing poll order, and an ended replay's end poll must fall after
  // its last event.
  for (size_t i = 1; i < r.events.size(); ++i) check(r.events[i - 1].poll <= r.events[i].poll);
  check(!r.ended || r.events.empty() || r.end_poll > r.events.back().poll);
  Replay again;
  // Writing the parsed replay out and reading it back must succeed and keep the event count, end
  // flag and seed.
  check(parse_replay(replay_bytes(r), again, why));
  check(again.events.size() == r.events.size() && again.ended == r.ended && again.header.seed == r.header.seed);
  // A whole replay is written back byte for byte, in the version it came in.
  const uint32_t version = bytes[8] | bytes[9] << 8 | bytes[10] << 16 | static_cast<uint32_t>(bytes[11]) << 24;
  if (r.ended) check(replay_bytes(r, version) == bytes);
}

}  // namespace fuzz
