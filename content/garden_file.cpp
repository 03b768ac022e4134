// The row of flowers: "bmp/garden.elf" into Garden, flower_count and Flowerbed.
#include <cstdio>
#include <cstdlib>

#include "content/content.h"
#include "content/data_file.h"
#include "world/world.h"

namespace {

constexpr const char* PATH = "bmp/garden.elf";

struct GardenLoad {
  bool header_seen = false;
  int capacity = 0;  // flower records the table can take
  int next = 0;      // the flower the next g record fills
};

// Sums are formed in 32 bits and stored in 16, as every garden field is.

int64_t frame_height(int32_t sprite) { return sprite_frame(sprite).h; }

void take_header(GardenLoad& st, const char* values) {
  if (st.header_seen) return warn_record(PATH, '#', values, "ignored: the garden already has its header");
  int32_t v[5];
  if (parse_values(values, v, 5) < 5) warn_record(PATH, '#', values, "has too few values; the missing ones read 0");
  Garden.width = wrap16(v[0]);
  Garden.height = wrap16(v[1]);
  flower_count = wrap16(v[2]);
  if (flower_count <= 0) {
    // Nothing to divide the width among: an empty row rather than a crash.
    warn_record(PATH, '#', values, "has no flowers; the row stays empty");
    flower_count = 0;
    Garden.column_width = 0;
  } else {
    Garden.column_width = wrap16(Garden.width / flower_count);
    st.capacity = flower_count + 1;
  }
  std::free(Flowerbed);
  Flowerbed = static_cast<Flower*>(std::calloc(static_cast<size_t>(flower_count) + 1, sizeof(Flower)));
  if (!Flowerbed) fatal_content_error("fatal error allocating flowerbed\n", 1);
  Garden.backdrop_sprite = wrap16(v[3]);
  Garden.extra = wrap16(v[4]);
  st.header_seen = true;
}

void take_flower(GardenLoad& st, const char* values) {
  if (!st.header_seen) return warn_record(PATH, 'g', values, "ignored: flower before the # header");
  if (st.next >= st.capacity) return warn_record(PATH, 'g', values, "ignored: more flowers than the header allows");
  int32_t v[6];
  if (parse_values(values, v, 6) < 6) warn_record(PATH, 'g', values, "has too few values; the missing ones read 0");
  const auto [stem_length, sky_tiles, head, stem, bud, bud_level] = v;
  Flower& f = Flowerbed[st.next];
  f.x = wrap16(int64_t{st.next} * Garden.column_width);
  f.top = wrap16(Garden.height - (stem_length * frame_height(stem) + frame_height(head)));
  f.sky_height = wrap16(sky_tiles * frame_height(Garden.backdrop_sprite));
  f.head_sprite = wrap16(head);
  f.stem_sprite = wrap16(stem);
  f.bud_sprite = wrap16(bud);
  f.bud_y = wrap16(Garden.height - bud_level * frame_height(stem));
  ++st.next;
}

}  // namespace

void load_garden_file() {
  GardenLoad st;
  const bool opened = read_data_file(PATH, "sqg#", [&](char key, const char* values) {
    if (key == '#') take_header(st, values);
    if (key == 'g') take_flower(st, values);
  });
  if (!opened) fatal_content_error("fatal error reading bmp/garden.elf\n", -1);
  // Empty, unreadable or without its header: the game goes on over bare ground.
  if (!st.header_seen) std::fprintf(stderr, "%s: no # header read; the garden has no flowers\n", PATH);
}
