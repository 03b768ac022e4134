// The garden: one flower per strip, a bud on many of them. The level starts
// gently with pollen only, grows busier toward the end, keeps pollen round
// every checkpoint, brings snappers only in the second half and well apart,
// and ends with the spider's stalk in a quiet patch before the hive.
#include <cstdio>

#include "tools/art_sprites.h"
#include "tools/gen.h"
#include "tools/art_garden.h"

namespace {

// Where a bee that dies starts again; pollen grows just round each of them,
// so a bee that starts again has a calm moment and a sip within reach.
constexpr int CHECKPOINT_X[] = {160, 2800, 3390, 3820, 4430, 5098, 6024, 6409, 7345, 7450, 8254, 8824, 9700};
// Snappers: second half only, never closer than 18 strips.
constexpr int SNAPPER_COLUMNS[] = {87, 107, 125, 145};
// Past the pollen of the last checkpoint, so a spring mix leaves it standing.
constexpr int SPIDER_COLUMN = 157;

bool near_checkpoint(int col) {
  for (int x : CHECKPOINT_X) {
    int c = x / COLUMN_WIDTH;
    if (col >= c - 1 && col <= c + 3) return true;
  }
  return false;
}

bool is_snapper_column(int col) {
  for (int c : SNAPPER_COLUMNS)
    if (c == col) return true;
  return false;
}

int pollen_kind(GenRandom& r) { return r.below(4) == 0 ? 25 : 24; }

// The bud of strip col, and its height in stem segments.
void choose_bud(int col, GenRandom& r, FlowerRow& f) {
  f.bud = 0;
  f.level = 0;
  if (col == SPIDER_COLUMN) {
    f.bud = 27;
    f.level = 8;  // its top at the top of the screen
    return;
  }
  if (is_snapper_column(col)) {
    f.bud = 26;
    f.level = 4 + r.below(2);
    return;
  }
  const bool calm = col < 8 || col >= 150 || near_checkpoint(col);
  // The share of enemies grows from a quarter to three quarters.
  const double danger = 0.25 + 0.5 * (col - 8) / 140.0;
  // Odd strips carry buds; late in the garden some even ones join in.
  if (col % 2 == 0 && (calm || col < 60 || r.unit() > danger * 0.5)) return;
  if (calm) {
    f.bud = r.below(5) == 0 ? 0 : pollen_kind(r);
    f.level = 3 + r.below(6);
    return;
  }
  if (r.unit() < 0.15) return;
  if (r.unit() >= danger) {
    f.bud = pollen_kind(r);
    f.level = 3 + r.below(6);
    return;
  }
  const int pick = r.below(col < 20 ? 2 : 3);
  f.bud = pick == 0 ? 20 : pick == 1 ? 23 : 22;
  f.level = f.bud == 22 ? 7 + r.below(3) : 3 + r.below(3);
}

}  // namespace

std::vector<FlowerRow> garden_layout() {
  GenRandom r(0x6a7d3e11u);
  const int heads[] = {ART_HEAD_DAISY, ART_HEAD_TULIP, ART_HEAD_SUNFLOWER, ART_HEAD_BELL, ART_HEAD_COSMOS};
  std::vector<FlowerRow> rows(GARDEN_FLOWERS);
  int stem = 3, last_head = -1;
  for (int col = 0; col < GARDEN_FLOWERS; ++col) {
    FlowerRow& f = rows[col];
    // The skyline wanders a step at a time.
    stem += r.below(3) - 1;
    stem = std::clamp(stem, 2, 5);
    f.stem_length = col == SPIDER_COLUMN ? 2 : stem;
    int h;
    do h = heads[r.below(5)];
    while (h == last_head);
    last_head = h;
    f.head = h;
    f.stem = r.below(3) == 0 ? ART_STEM_LEAFY : ART_STEM_PLAIN;
    choose_bud(col, r, f);
  }
  return rows;
}

std::string garden_file_text(const SpriteSet&) {
  std::string out = "r: Buzz garden: width, height, flower count, backdrop sprite, spare\n";
  out += "#:" + std::to_string(GARDEN_FLOWERS * COLUMN_WIDTH) + ",240," + std::to_string(GARDEN_FLOWERS) + "," +
         std::to_string(ART_BACKDROP) + ",0\n";
  out += "r: one flower a line: stem segments, sky tiles, head sprite, stem sprite, bud sprite, bud height in segments\n";
  char line[96];
  for (const FlowerRow& f : garden_layout()) {
    std::snprintf(line, sizeof line, "g:%d,1,%d,%d,%d,%d\n", f.stem_length, f.head, f.stem, f.bud, f.level);
    out += line;
  }
  return out;
}
