// The garden: one flower per strip, a bud on many of them. It opens with
// pollen only, then plants stand high enough for a bee that keeps low to fly
// under them, then grow busier; every place the bee starts again has two
// screens with nothing that stings ahead of it, so the plants come in
// stretches between the checkpoints, each harder than the last, snappers in
// the second half only and well apart; the spider's stalk stands at the end
// after about a screen of pollen.
#include <cstdio>

#include "tools/art_sprites.h"
#include "tools/gen.h"
#include "tools/art_garden.h"

namespace {

// Where a bee that dies starts again (the game's own restart table); pollen
// grows just round each of them, so a bee that starts again has a sip within
// reach.
constexpr int CHECKPOINT_X[] = {160, 2800, 3390, 3820, 4430, 5098, 6024, 6409, 7345, 7450, 8254, 8824, 9700};
// Nothing that stings stands within two screen widths (and a bud's width)
// ahead of a checkpoint, nor so close behind one that its spores reach a bee
// put back there.
constexpr int CLEAR_AHEAD = 2 * 320 + 20;
constexpr int CLEAR_BEHIND = 90;
// Before this the plants stand at least 5 segments up, so a bee at the bottom
// passes under them and their spores rise away from it.
constexpr int GENTLE_END_X = 1500;
// The first stretch of plants grows busier toward where the checkpoints
// crowd together, but ends a few strips short of it: a bee lost there had
// the whole stretch to fly again, and a shooter and a puffer close behind
// a dropper in its last screen took most of the lives lost before the first
// checkpoint. Its last screen keeps the dropper alone.
constexpr int FIRST_STRETCH_RAMP_END = 42;
constexpr int FIRST_STRETCH_END = 38;
// The later stretches, each between two checkpoints' clear zones:
// a strip and the bud it carries, height in segments.
struct Planted {
  int col, bud, level;
};
constexpr Planted LATE_PLANTS[] = {
    {90, 20, 6}, {91, 26, 4},                  // a shooter and a snapper
    {111, 23, 5}, {112, 20, 7}, {113, 22, 8},  // a puffer, a shooter, a dropper
    {127, 26, 5},                              // a snapper
    {149, 26, 4}, {150, 23, 5},                // the last snapper and a puffer
};
// Past the pollen of the last checkpoint, so a spring mix leaves it standing.
constexpr int SPIDER_COLUMN = 157;

bool near_checkpoint(int col) {
  for (int x : CHECKPOINT_X) {
    int c = x / COLUMN_WIDTH;
    if (col >= c - 1 && col <= c + 3) return true;
  }
  return false;
}

bool stinging_allowed(int col) {
  const int x = col * COLUMN_WIDTH;
  for (int cp : CHECKPOINT_X)
    if (x - cp > -CLEAR_BEHIND && x - cp <= CLEAR_AHEAD) return false;
  return true;
}

int pollen_kind(GenRandom& r) { return r.below(4) == 0 ? 25 : 24; }

void plant_pollen(GenRandom& r, FlowerRow& f) {
  f.bud = pollen_kind(r);
  f.level = 3 + r.below(6);
}

// A plant of the first stretch: few and high at first, more and lower later.
void plant_first_stretch(int col, GenRandom& r, FlowerRow& f) {
  const double danger = 0.3 + 0.55 * (col - 14) / (FIRST_STRETCH_RAMP_END - 14.0);
  if (col % 2 == 0 || r.unit() >= danger) {
    if (col % 2 == 1 || r.below(3) == 0) plant_pollen(r, f);
    return;
  }
  const bool gentle = col * COLUMN_WIDTH < GENTLE_END_X;
  const int pick = r.below(gentle ? 3 : 4);
  f.bud = pick == 0 ? 20 : pick == 3 ? 22 : 23;
  if (f.bud == 22) f.level = 8 + r.below(2);
  else f.level = gentle ? 5 + r.below(3) : 3 + r.below(4);
}

// The bud of strip col, and its height in stem segments.
void choose_bud(int col, GenRandom& r, FlowerRow& f) {
  f.bud = 0;
  f.level = 0;
  if (col == SPIDER_COLUMN) {
    f.bud = 27;
    f.level = 8;  // its top at the top of the screen
    return;
  }
  for (const Planted& p : LATE_PLANTS) {
    if (p.col != col) continue;
    f.bud = p.bud;
    f.level = p.level;
    return;
  }
  if (col >= 8 && col <= FIRST_STRETCH_END && stinging_allowed(col)) {
    plant_first_stretch(col, r, f);
    return;
  }
  // Pollen everywhere else: on the odd strips, and now and then an even one.
  const bool calm = col < 8 || near_checkpoint(col) || col >= SPIDER_COLUMN - 7;
  if (col % 2 == 0 && (calm || r.below(4) != 0)) return;
  if (r.below(calm ? 5 : 3) == 0) return;
  plant_pollen(r, f);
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
