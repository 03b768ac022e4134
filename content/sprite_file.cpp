// The sprite table: "bmp/hummy.elf" into sprite_count and Sprites, and the
// release of every content table at shut-down.
#include <cstdio>
#include <cstdlib>

#include "content/content.h"
#include "content/data_file.h"
#include "world/world.h"

namespace {

constexpr const char* PATH = "bmp/hummy.elf";

// Progress through one pass over the file; q records attach to the sprite that the latest accepted
// s record filled.
struct SpriteLoad {
  int defined = 0;   // s records taken so far
  int current = -1;  // the sprite q records belong to; -1 when there is none
  int frame = 0;     // the frame the next q record fills
};


// Allocates count zeroed elements, so pointers such as a sprite's frame list start null; a failed
// allocation ends the game through fatal_content_error.
template <typename T>
T* zeroed(int count) {
  T* p = static_cast<T*>(std::calloc(static_cast<size_t>(count), sizeof(T)));
  if (!p) fatal_content_error("fatal error allocating sprite\n", 1);
  return p;
}

// Does nothing when there is no table; otherwise it frees every frame list, and slots that no s
// record filled still hold the null that calloc left.
void free_sprites() {
  if (!Sprites) return;
  // Every sprite up to and including sprite_count owns a frame list.
  for (int n = 0; n <= sprite_count; ++n) std::free(Sprites[n].frames);
  std::free(Sprites);
  Sprites = nullptr;
  sprite_count = 0;
}

// The table exists only once a header has been taken, so a second # is refused. The count is the
// highest sprite index, so 40 gives the 41 zeroed slots Sprites[0..40].
void take_header(const char* values) {
  if (Sprites) return warn_record(PATH, '#', values, "ignored: the sprite table already has its header");
  int32_t count = 0;
  parse_values(values, &count, 1);
  if (wrap16(count) < 0) return warn_record(PATH, '#', values, "ignored: a negative sprite count");
  sprite_count = wrap16(count);
  Sprites = zeroed<Sprite>(sprite_count + 1);
}

void take_sprite(SpriteLoad& st, const char* values) {
  // Cleared first so that q records after a refused s record go nowhere instead of into the
  // previous sprite.
  st.current = -1;
  if (!Sprites) return warn_record(PATH, 's', values, "ignored: sprite before the # header");
  // With sprite_count 40, slots 0..40 take s records, and the 42nd s record is refused.
  if (st.defined > sprite_count) return warn_record(PATH, 's', values, "ignored: more sprites than the header allows");
  int32_t v[8];
  if (parse_values(values, v, 8) < 7) warn_record(PATH, 's', values, "has too few values; the missing ones read 0");
  Sprite& s = Sprites[st.defined];
  s.hot_left = wrap16(v[0]);
  s.hot_top = wrap16(v[1]);
  s.hot_right = wrap16(v[2]);
  s.hot_bottom = wrap16(v[3]);
  s.aux1 = wrap16(v[4]);
  s.frame_count = wrap16(v[5]);
  if (s.frame_count < 0) {
    warn_record(PATH, 's', values, "has a negative frame count; it gets one frame");
    s.frame_count = 0;
  }
  std::free(s.frames);
  // Like the table's count, frame_count is the highest index: 3 gives frames 0..3, and a negative
  // count clamped to 0 still gets frame 0.
  s.frames = zeroed<Rect>(s.frame_count + 1);
  s.aux2 = wrap16(v[6]);
  s.aux3 = wrap16(v[7]);
  st.current = st.defined++;
  st.frame = 0;
}

void take_frame(SpriteLoad& st, const char* values) {
  if (st.current < 0) return warn_record(PATH, 'q', values, "ignored: frame without a sprite");
  Sprite& s = Sprites[st.current];
  // Accepts frame_count+1 q records, which matches the allocation in take_sprite.
  if (st.frame > s.frame_count) return warn_record(PATH, 'q', values, "ignored: more frames than the sprite allows");
  int32_t v[4];
  if (parse_values(values, v, 4) < 4) warn_record(PATH, 'q', values, "has too few values; the missing ones read 0");
  // Width and height are stored as unsigned 16-bit values by a plain cast rather than through
  // wrap16.
  s.frames[st.frame++] = Rect{wrap16(v[0]), wrap16(v[1]), static_cast<uint16_t>(v[2]), static_cast<uint16_t>(v[3])};
}

}  // namespace

void load_sprite_file() {
  // Emptied first so that a reload starts with no table, which lets take_header accept the new
  // file's header.
  free_sprites();
  SpriteLoad st;
  // Each record goes to the handler its key names; g records are accepted by the reader but
  // dropped here.
  const bool opened = read_data_file(PATH, "sqg#", [&](char key, const char* values) {
    if (key == '#') take_header(values);
    if (key == 's') take_sprite(st, values);
    if (key == 'q') take_frame(st, values);
  });
  if (!opened) fatal_content_error("fatal error reading bmp/hummy.elf\n", -1);
  // Empty, unreadable or without its header: every sprite draws as nothing.
  if (!Sprites) std::fprintf(stderr, "%s: no # header read; there are no sprites to draw\n", PATH);
}

// Releases the bud, flower and sprite tables and zeros their counts, so a second call finds null
// pointers and frees nothing twice.
void free_content() {
  std::free(Buds);
  Buds = nullptr;
  bud_count = 0;
  std::free(Flowerbed);
  Flowerbed = nullptr;
  flower_count = 0;
  free_sprites();
}
