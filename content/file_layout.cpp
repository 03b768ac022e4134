/*
 * Converts saved records between their in-memory form and a file byte order that is little-endian
 * on any host. Each record kind is described by a list of field widths in memory order, and
 * record_to_file and record_from_file walk that list field by field. On a big-endian host they
 * reverse each field's bytes. The static asserts tie each list's total to the size of what it
 * describes, so a structure that grows without its list fails to compile.
 */
#include "content/file_layout.h"

#include <array>
#include <bit>
#include <cstring>

#include "content/content.h"
#include "world/world.h"

namespace {

// Fixed at compile time; the overloads that take the byte order as a parameter let either order be
// run on any host.
constexpr bool BIG_ENDIAN_HOST = std::endian::native == std::endian::big;

// n fields of the same width
template <size_t N>
constexpr std::array<uint8_t, N> repeat(uint8_t width) {
  std::array<uint8_t, N> a{};
  a.fill(width);
  return a;
}

template <size_t A, size_t B>
constexpr std::array<uint8_t, A + B> join(const std::array<uint8_t, A>& a, const std::array<uint8_t, B>& b) {
  std::array<uint8_t, A + B> out{};
  for (size_t i = 0; i < A; ++i) out[i] = a[i];
  for (size_t i = 0; i < B; ++i) out[A + i] = b[i];
  return out;
}

template <size_t N, size_t Times>
constexpr std::array<uint8_t, N * Times> times(const std::array<uint8_t, N>& a) {
  std::array<uint8_t, N * Times> out{};
  for (size_t t = 0; t < Times; ++t)
    for (size_t i = 0; i < N; ++i) out[t * N + i] = a[i];
  return out;
}

constexpr std::array<uint8_t, 9> STRAND_WIDTHS{4, 4, 4, 4, 4, 4, 2, 1, 1};
// The twelve name characters are one-byte fields copied as they are, followed by time, score and
// percent: 12+4+2+2 = 20.
constexpr std::array<uint8_t, 15> TOP_ENTRY_WIDTHS = join(repeat<12>(1), std::array<uint8_t, 3>{4, 2, 2});

constexpr auto CLOCK_WIDTHS = std::array<uint8_t, 1>{4};
constexpr auto BUG_WIDTHS = repeat<14>(2);
constexpr auto SPIDER_WIDTHS = repeat<12>(2);
// Each strand is 6×4+2+1+1 = 28 bytes, repeated WEB_STRANDS times.
constexpr auto WEB_WIDTHS = times<9, WEB_STRANDS>(STRAND_WIDTHS);
constexpr auto FOUR_WIDTHS = repeat<4>(2);
constexpr auto GARDEN_WIDTHS = repeat<6>(2);
constexpr auto BUD_WIDTHS = repeat<18>(2);
constexpr auto TOP_TEN_WIDTHS = times<15, TOP_ENTRIES>(TOP_ENTRY_WIDTHS);
constexpr auto SHORT_WIDTHS = std::array<uint8_t, 1>{2};

constexpr size_t sum(const auto& widths) {
  size_t n = 0;
  for (uint8_t w : widths) n += w;
  return n;
}
// A total equal to sizeof means every byte of the structure, padding included, lies in some field.
static_assert(sum(CLOCK_WIDTHS) == sizeof Clock && sum(BUG_WIDTHS) == sizeof(BugRecord) && sum(SPIDER_WIDTHS) == sizeof(SpiderRecord));
static_assert(sum(WEB_WIDTHS) == sizeof Web && sum(FOUR_WIDTHS) == sizeof(OptionsRecord) && sum(FOUR_WIDTHS) == sizeof(ViewPort));
static_assert(sum(GARDEN_WIDTHS) == sizeof(GardenRecord) && sum(BUD_WIDTHS) == sizeof(Bud));
static_assert(sum(TOP_TEN_WIDTHS) == sizeof TopTen && sum(SHORT_WIDTHS) == sizeof garden_done);

// Byte i of a field in memory holds the value's byte of this significance.
size_t significance(size_t i, size_t width, bool big_endian_host) { return big_endian_host ? width - 1 - i : i; }

}  // namespace

const FieldWidths CLOCK_LAYOUT{CLOCK_WIDTHS};
const FieldWidths BUG_LAYOUT{BUG_WIDTHS};
const FieldWidths SPIDER_LAYOUT{SPIDER_WIDTHS};
const FieldWidths WEB_LAYOUT{WEB_WIDTHS};
const FieldWidths OPTIONS_LAYOUT{FOUR_WIDTHS};
const FieldWidths VPORT_LAYOUT{FOUR_WIDTHS};
const FieldWidths GARDEN_LAYOUT{GARDEN_WIDTHS};
const FieldWidths BUD_LAYOUT{BUD_WIDTHS};
const FieldWidths TOP_TEN_LAYOUT{TOP_TEN_WIDTHS};
const FieldWidths SHORT_LAYOUT{SHORT_WIDTHS};

// The same total as sum, computed at run time for any layout.
size_t layout_size(FieldWidths widths) {
  size_t n = 0;
  for (uint8_t w : widths) n += w;
  return n;
}

// out needs layout_size(widths) bytes. For example, a width-2 field held as {0x12,0x34} on a
// big-endian host is written as {0x34,0x12}.
void record_to_file(const void* record, FieldWidths widths, uint8_t* out, bool big_endian_host) {
  const auto* in = static_cast<const uint8_t*>(record);
  for (uint8_t w : widths) {
    for (size_t i = 0; i < w; ++i) out[significance(i, w, big_endian_host)] = in[i];
    in += w;
    out += w;
  }
}

void record_from_file(void* record, FieldWidths widths, const uint8_t* in, size_t count, bool big_endian_host) {
  auto* out = static_cast<uint8_t*>(record);
  size_t at = 0;
  for (uint8_t w : widths) {
    for (size_t i = 0; i < w; ++i) {
      const size_t from = at + significance(i, w, big_endian_host);
      // Bytes at or past count leave the record's old bytes in place, so a short save replaces
      // only the fields it holds. A field cut through gets only its low-order bytes, which come
      // first in the file.
      if (from < count) out[i] = in[from];
    }
    out += w;
    at += w;
  }
}

void record_to_file(const void* record, FieldWidths widths, uint8_t* out) {
  record_to_file(record, widths, out, BIG_ENDIAN_HOST);
}

void record_from_file(void* record, FieldWidths widths, const uint8_t* in, size_t count) {
  record_from_file(record, widths, in, count, BIG_ENDIAN_HOST);
}
