// SDL's generic per-pixel alpha blitter costs over a hundred instructions a
// pixel onto a 3-byte screen, and the garden alone is a screenful of sheet
// pixels every frame. Here the common case is done directly: transparent
// pixels skipped, opaque ones copied, the rest blended with SDL's own sums.
//
// Which sums SDL uses has changed between versions, so before the first blit
// of a pair of pixel formats a small probe is blended both ways; the own path
// is used only when every probe pixel matches SDL's to the bit.
#include "draw/sheet_blit.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/surface_fields.h"

#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
#define BLIT_VECTOR 1
#include <immintrin.h>
#else
#define BLIT_VECTOR 0
#endif

namespace {

bool enabled = true;

// Byte positions of the channels inside a pixel.
struct Layout {
  int r, g, b, a;
  bool operator==(const Layout&) const = default;
};

bool byte_of(Uint32 mask, int bpp, int& at) {
  for (int k = 0; k < bpp; ++k)
    if (mask == (0xFFu << (8 * k))) {
      at = SDL_BYTEORDER == SDL_LIL_ENDIAN ? k : bpp - 1 - k;
      return true;
    }
  return false;
}

bool layout_of(const SDL_PixelFormat* f, int bpp, bool alpha, Layout& out) {
  if (f->BytesPerPixel != bpp || f->palette) return false;
  if (!byte_of(f->Rmask, bpp, out.r) || !byte_of(f->Gmask, bpp, out.g) || !byte_of(f->Bmask, bpp, out.b)) return false;
  if (alpha) return byte_of(f->Amask, bpp, out.a);
  out.a = -1;
  return f->Amask == 0;
}

// ---- the blends ----
// SDL 2 up to 2.26: d + (s - d) * a / 255, the division truncating toward zero.
// Alpha 255 gives s exactly.
inline uint8_t blend_div255(unsigned s, unsigned d, unsigned a) {
  return static_cast<uint8_t>((static_cast<int>(s) - static_cast<int>(d)) * static_cast<int>(a) / 255 + static_cast<int>(d));
}

// Later SDL 2: x = (s - d) * a + d * 255, rounded by (x + 1 + (x + 1) / 256) / 256,
// all in 16 bits. Alpha 255 gives s exactly.
inline uint8_t blend_rounded(unsigned s, unsigned d, unsigned a) {
  uint16_t x = static_cast<uint16_t>((s - d) * a + ((d << 8) - d));
  x = static_cast<uint16_t>(x + 1);
  x = static_cast<uint16_t>(x + (x >> 8));
  return static_cast<uint8_t>(x >> 8);
}

// SDL 1.2's: d + ((s - d) * a + 255) / 256, rounded down. Alpha 255 does not
// give s where s < d, so opaque pixels depend on what lies beneath.
inline uint8_t blend_classic(unsigned s, unsigned d, unsigned a) {
  const int v = ((static_cast<int>(s) - static_cast<int>(d)) * static_cast<int>(a) + 255) >> 8;
  return static_cast<uint8_t>(v + static_cast<int>(d));
}

enum Blend : uint8_t { BLEND_UNKNOWN, BLEND_NONE, BLEND_DIV255, BLEND_ROUNDED, BLEND_CLASSIC };
constexpr Blend OWN_BLENDS[] = {BLEND_DIV255, BLEND_ROUNDED, BLEND_CLASSIC};

struct Span {
  const Uint8* src;
  int src_pitch;
  Uint8* dst;
  int dst_pitch;
  int w, h;
  Uint32 key = 0;  // the colour key, for keyed pictures
};

// SDL 1.2's blend at alpha 255, d + ((s - d) * 255 + 255) / 256 rounded
// down, comes to s where s >= d and s + 1 where s < d: a compare and an add,
// no multiply.
inline uint8_t classic_opaque(unsigned s, unsigned d) { return static_cast<uint8_t>(s + (s < d ? 1 : 0)); }

template <int SR, int SG, int SB, int SA, int DR, int DG, int DB, Blend B>
inline void blend_pixel(const Uint8* sp, Uint8* dp) {
  const unsigned a = sp[SA];
  if (a == 0) return;
  if (a == 255) {
    if (B == BLEND_CLASSIC) {
      dp[DR] = classic_opaque(sp[SR], dp[DR]);
      dp[DG] = classic_opaque(sp[SG], dp[DG]);
      dp[DB] = classic_opaque(sp[SB], dp[DB]);
    } else {
      dp[DR] = sp[SR];
      dp[DG] = sp[SG];
      dp[DB] = sp[SB];
    }
  } else if (B == BLEND_DIV255) {
    dp[DR] = blend_div255(sp[SR], dp[DR], a);
    dp[DG] = blend_div255(sp[SG], dp[DG], a);
    dp[DB] = blend_div255(sp[SB], dp[DB], a);
  } else if (B == BLEND_ROUNDED) {
    dp[DR] = blend_rounded(sp[SR], dp[DR], a);
    dp[DG] = blend_rounded(sp[SG], dp[DG], a);
    dp[DB] = blend_rounded(sp[SB], dp[DB], a);
  } else {
    dp[DR] = blend_classic(sp[SR], dp[DR], a);
    dp[DG] = blend_classic(sp[SG], dp[DG], a);
    dp[DB] = blend_classic(sp[SB], dp[DB], a);
  }
}

// Most of a frame is opaque tiles and the clear space around sprites, so on a
// little-endian machine with the usual byte orders pixels go four, then two
// at a time: a group that is wholly clear is skipped, a wholly opaque one is
// reordered from R, G, B, A to B, G, R in registers and stored whole.
constexpr bool LITTLE = SDL_BYTEORDER == SDL_LIL_ENDIAN;
constexpr uint64_t ALPHA_PAIR = 0xFF000000FF000000ull;

inline uint32_t bgr_of(uint32_t rgba) { return __builtin_bswap32(rgba) >> 8; }

// The SDL 1.2 opaque sum for eight bytes at once: s < d exactly where the
// average of 255 - s and d, rounded down, reaches 128, and that average is
// taken per byte without carries between them. The bytes past the six in
// use are zero in both, so stay zero.
inline uint64_t classic_opaque8(uint64_t s, uint64_t d) {
  const uint64_t n = ~s;
  const uint64_t half = (n & d) + (((n ^ d) >> 1) & 0x7F7F7F7F7F7F7F7Full);
  return s + ((half >> 7) & 0x0101010101010101ull);
}

// Four opaque pixels, R, G, B, A each, as the twelve bytes B, G, R, ... in
// three words.
template <Blend B>
inline void opaque_four(uint64_t q0, uint64_t q1, Uint8* dp) {
  const uint32_t c0 = bgr_of(static_cast<uint32_t>(q0)), c1 = bgr_of(static_cast<uint32_t>(q0 >> 32));
  const uint32_t c2 = bgr_of(static_cast<uint32_t>(q1)), c3 = bgr_of(static_cast<uint32_t>(q1 >> 32));
  uint64_t head = (c0 | (c1 << 24)) | static_cast<uint64_t>((c1 >> 8) | (c2 << 16)) << 32;
  uint32_t tail = (c2 >> 16) | (c3 << 8);
  if constexpr (B == BLEND_CLASSIC) {
    uint64_t d_head;
    uint32_t d_tail;
    std::memcpy(&d_head, dp, 8);
    std::memcpy(&d_tail, dp + 8, 4);
    head = classic_opaque8(head, d_head);
    tail = static_cast<uint32_t>(classic_opaque8(tail, d_tail));
  }
  std::memcpy(dp, &head, 8);
  std::memcpy(dp + 8, &tail, 4);
}

template <Blend B>
inline void opaque_pair(uint64_t q, Uint8* dp) {
  const uint32_t c0 = bgr_of(static_cast<uint32_t>(q)), c1 = bgr_of(static_cast<uint32_t>(q >> 32));
  uint32_t head = c0 | (c1 << 24);
  uint16_t tail = static_cast<uint16_t>(c1 >> 8);
  if constexpr (B == BLEND_CLASSIC) {
    uint32_t d_head;
    uint16_t d_tail;
    std::memcpy(&d_head, dp, 4);
    std::memcpy(&d_tail, dp + 4, 2);
    const uint64_t out = classic_opaque8(head | static_cast<uint64_t>(tail) << 32, d_head | static_cast<uint64_t>(d_tail) << 32);
    head = static_cast<uint32_t>(out);
    tail = static_cast<uint16_t>(out >> 32);
  }
  std::memcpy(dp, &head, 4);
  std::memcpy(dp + 4, &tail, 2);
}

// Where the processor has byte shuffles (SSSE3), opaque and clear pixels go
// eight or four at a time: a wholly clear group is skipped, a wholly opaque
// four is reordered in one shuffle and stored as twelve bytes (with SDL 1.2,
// after s + (s < d ? 1 : 0) per byte against what is there: the larger of s
// and the smaller of s + 1 and d). A four that is neither is done pixel by
// pixel.
#if BLIT_VECTOR
template <Blend B>
__attribute__((target("ssse3"))) inline __m128i opaque_over(__m128i s, const Uint8* dp) {
  if constexpr (B != BLEND_CLASSIC) {
    (void)dp;
    return s;
  } else {
    int32_t tail;
    std::memcpy(&tail, dp + 8, 4);
    const __m128i d = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(dp)), _mm_cvtsi32_si128(tail));
    return _mm_max_epu8(s, _mm_min_epu8(_mm_adds_epu8(s, _mm_set1_epi8(1)), d));
  }
}

template <int DR, int DG, int DB>
__attribute__((target("ssse3"))) inline __m128i screen_order() {
  return _mm_setr_epi8(DB == 0 ? 2 : DR == 0 ? 0 : 1, DB == 1 ? 2 : DR == 1 ? 0 : 1, DB == 2 ? 2 : DR == 2 ? 0 : 1,
                       DB == 0 ? 6 : DR == 0 ? 4 : 5, DB == 1 ? 6 : DR == 1 ? 4 : 5, DB == 2 ? 6 : DR == 2 ? 4 : 5,
                       DB == 0 ? 10 : DR == 0 ? 8 : 9, DB == 1 ? 10 : DR == 1 ? 8 : 9, DB == 2 ? 10 : DR == 2 ? 8 : 9,
                       DB == 0 ? 14 : DR == 0 ? 12 : 13, DB == 1 ? 14 : DR == 1 ? 12 : 13, DB == 2 ? 14 : DR == 2 ? 12 : 13,
                       -1, -1, -1, -1);
}

constexpr int ALPHAS = 0x8888;

template <int SR, int SG, int SB, int SA, int DR, int DG, int DB, Blend B>
__attribute__((target("ssse3"))) inline void quad(__m128i v, __m128i order, const Uint8* sp, Uint8* dp) {
  if ((_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_setzero_si128())) & ALPHAS) == ALPHAS) return;
  if ((_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(-1))) & ALPHAS) == ALPHAS) {
    const __m128i out = opaque_over<B>(_mm_shuffle_epi8(v, order), dp);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(dp), out);
    const int32_t tail = _mm_cvtsi128_si32(_mm_srli_si128(out, 8));
    std::memcpy(dp + 8, &tail, 4);
    return;
  }
  for (int k = 0; k < 4; ++k) blend_pixel<SR, SG, SB, SA, DR, DG, DB, B>(sp + 4 * k, dp + 3 * k);
}

// Eight at a time while the group is wholly clear or opaque (the second
// twelve bytes overwrite the first store's four spare ones), otherwise its
// two fours; then a last four and the pixels left.
template <int SR, int SG, int SB, int SA, int DR, int DG, int DB, Blend B>
__attribute__((target("ssse3"))) void blend_span_quads(const Span& s) {
  const __m128i order = screen_order<DR, DG, DB>();
  const __m128i zero = _mm_setzero_si128(), ones = _mm_set1_epi8(-1);
  const Uint8* src_row = s.src;
  Uint8* dst_row = s.dst;
  for (int y = 0; y < s.h; ++y, src_row += s.src_pitch, dst_row += s.dst_pitch) {
    const Uint8* sp = src_row;
    Uint8* dp = dst_row;
    int left = s.w;
    for (; left >= 8; left -= 8, sp += 32, dp += 24) {
      const __m128i v0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sp));
      const __m128i v1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sp + 16));
      if ((_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_or_si128(v0, v1), zero)) & ALPHAS) == ALPHAS) continue;
      if ((_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(v0, v1), ones)) & ALPHAS) == ALPHAS) {
        const __m128i out1 = opaque_over<B>(_mm_shuffle_epi8(v1, order), dp + 12);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dp), opaque_over<B>(_mm_shuffle_epi8(v0, order), dp));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(dp + 12), out1);
        const int32_t tail = _mm_cvtsi128_si32(_mm_srli_si128(out1, 8));
        std::memcpy(dp + 20, &tail, 4);
        continue;
      }
      quad<SR, SG, SB, SA, DR, DG, DB, B>(v0, order, sp, dp);
      quad<SR, SG, SB, SA, DR, DG, DB, B>(v1, order, sp + 16, dp + 12);
    }
    if (left >= 4) {
      quad<SR, SG, SB, SA, DR, DG, DB, B>(_mm_loadu_si128(reinterpret_cast<const __m128i*>(sp)), order, sp, dp);
      left -= 4, sp += 16, dp += 12;
    }
    for (; left > 0; --left, sp += 4, dp += 3) blend_pixel<SR, SG, SB, SA, DR, DG, DB, B>(sp, dp);
  }
}
#endif

// One instantiation per destination layout and blend, so the inner loop has
// constant offsets.
template <int SR, int SG, int SB, int SA, int DR, int DG, int DB, Blend B>
void blend_span(const Span& s) {
  constexpr bool pairs = LITTLE && SR == 0 && SG == 1 && SB == 2 && SA == 3 && DR == 2 && DG == 1 && DB == 0;
  const Uint8* src_row = s.src;
  Uint8* dst_row = s.dst;
  for (int y = 0; y < s.h; ++y, src_row += s.src_pitch, dst_row += s.dst_pitch) {
    const Uint8* sp = src_row;
    Uint8* dp = dst_row;
    int left = s.w;
    if constexpr (pairs) {
      for (; left >= 4; left -= 4, sp += 16, dp += 12) {
        uint64_t q0, q1;
        std::memcpy(&q0, sp, 8);
        std::memcpy(&q1, sp + 8, 8);
        const uint64_t a0 = q0 & ALPHA_PAIR, a1 = q1 & ALPHA_PAIR;
        if ((a0 | a1) == 0) continue;
        if ((a0 & a1) == ALPHA_PAIR) {
          opaque_four<B>(q0, q1, dp);
          continue;
        }
        for (int k = 0; k < 4; ++k) blend_pixel<SR, SG, SB, SA, DR, DG, DB, B>(sp + 4 * k, dp + 3 * k);
      }
      for (; left >= 2; left -= 2, sp += 8, dp += 6) {
        uint64_t q;
        std::memcpy(&q, sp, 8);
        const uint64_t alpha = q & ALPHA_PAIR;
        if (alpha == 0) continue;
        if (alpha == ALPHA_PAIR) {
          opaque_pair<B>(q, dp);
          continue;
        }
        blend_pixel<SR, SG, SB, SA, DR, DG, DB, B>(sp, dp);
        blend_pixel<SR, SG, SB, SA, DR, DG, DB, B>(sp + 4, dp + 3);
      }
    }
    for (; left > 0; --left, sp += 4, dp += 3) blend_pixel<SR, SG, SB, SA, DR, DG, DB, B>(sp, dp);
  }
}

using SpanFn = void (*)(const Span&);

// The sheet as SDL_image loads a PNG (bytes R, G, B, A) onto either byte
// order of a 3-byte screen.
constexpr Layout SHEET = {0, 1, 2, 3};
constexpr Layout SCREEN_BGR = {2, 1, 0, -1};
constexpr Layout SCREEN_RGB = {0, 1, 2, -1};

bool vector_wanted = true;

bool vector_usable() {
#if BLIT_VECTOR
  static const bool has_ssse3 = __builtin_cpu_supports("ssse3");
  return vector_wanted && has_ssse3;
#else
  return false;
#endif
}

template <int DR, int DG, int DB, Blend B>
SpanFn span_with(bool vector) {
#if BLIT_VECTOR
  if (vector) return blend_span_quads<0, 1, 2, 3, DR, DG, DB, B>;
#endif
  (void)vector;
  return blend_span<0, 1, 2, 3, DR, DG, DB, B>;
}

template <int DR, int DG, int DB>
SpanFn span_for(Blend b) {
  const bool vector = vector_usable();
  switch (b) {
    case BLEND_DIV255: return span_with<DR, DG, DB, BLEND_DIV255>(vector);
    case BLEND_ROUNDED: return span_with<DR, DG, DB, BLEND_ROUNDED>(vector);
    case BLEND_CLASSIC: return span_with<DR, DG, DB, BLEND_CLASSIC>(vector);
    default: return nullptr;
  }
}

SpanFn span_fn(const Layout& src, const Layout& dst, Blend b) {
  if (!(src == SHEET)) return nullptr;
  if (dst == SCREEN_BGR) return span_for<2, 1, 0>(b);
  if (dst == SCREEN_RGB) return span_for<0, 1, 2>(b);
  return nullptr;
}

// ---- the probe ----
// Every alpha against channel pairs at both ends of the range and between;
// each channel of a pixel gets a different pair. Past the 256 alphas come
// opaque and clear stretches, for the pixels that go two at a time.
constexpr int PROBE_ROWS = 8;
constexpr int PROBE_W = 256 + 16;
constexpr Uint8 PROBE_SRC[PROBE_ROWS] = {0, 255, 1, 254, 37, 200, 128, 99};
constexpr Uint8 PROBE_DST[PROBE_ROWS] = {255, 0, 254, 1, 200, 37, 127, 170};

SDL_Surface* probe_surface(const SDL_PixelFormat* f) {
  return SDL_CreateRGBSurface(SDL_SWSURFACE, PROBE_W, PROBE_ROWS, f->BitsPerPixel, f->Rmask, f->Gmask, f->Bmask, f->Amask);
}

void fill_probe(SDL_Surface* src, const Layout& sl, SDL_Surface* dst, const Layout& dl) {
  for (int y = 0; y < PROBE_ROWS; ++y)
    for (int x = 0; x < PROBE_W; ++x) {
      const int a = x < 256 ? x : x < 256 + 9 ? 255 : 0;
      Uint8* sp = static_cast<Uint8*>(src->pixels) + y * src->pitch + x * 4;
      Uint8* dp = static_cast<Uint8*>(dst->pixels) + y * dst->pitch + x * 3;
      const int shift = x < 256 ? 0 : x;  // neighbours in the stretches differ
      const int k[3] = {(y + shift) % PROBE_ROWS, (y + shift + 3) % PROBE_ROWS, (y + shift + 5) % PROBE_ROWS};
      sp[sl.r] = PROBE_SRC[k[0]], sp[sl.g] = PROBE_SRC[k[1]], sp[sl.b] = PROBE_SRC[k[2]], sp[sl.a] = static_cast<Uint8>(a);
      dp[dl.r] = PROBE_DST[k[0]], dp[dl.g] = PROBE_DST[k[1]], dp[dl.b] = PROBE_DST[k[2]];
    }
}

bool same_pixels(const SDL_Surface* a, const SDL_Surface* b) {
  for (int y = 0; y < a->h; ++y)
    if (std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch, static_cast<const Uint8*>(b->pixels) + y * b->pitch,
                    static_cast<size_t>(a->w) * 3) != 0)
      return false;
  return true;
}

// Blends the probe through SDL and through each of the own blends; the first
// that matches SDL's result everywhere is the one to use.
Blend probe_blend(const SDL_Surface* sheet, const SDL_Surface* screen, const Layout& sl, const Layout& dl) {
  SDL_Surface* src = probe_surface(sheet->format);
  SDL_Surface* by_sdl = probe_surface(screen->format);
  SDL_Surface* own = probe_surface(screen->format);
  Blend found = BLEND_NONE;
  if (src && by_sdl && own && SDL_SetAlpha(src, SDL_SRCALPHA, 255) == 0) {
    fill_probe(src, sl, by_sdl, dl);
    fill_probe(src, sl, own, dl);
    SDL_Rect at = {0, 0, 0, 0};
    if (SDL_BlitSurface(src, nullptr, by_sdl, &at) == 0)
      for (Blend b : OWN_BLENDS) {
        const SpanFn fn = span_fn(sl, dl, b);
        if (!fn) continue;
        fill_probe(src, sl, own, dl);
        fn(Span{static_cast<const Uint8*>(src->pixels), src->pitch, static_cast<Uint8*>(own->pixels), own->pitch, PROBE_W, PROBE_ROWS});
        if (same_pixels(by_sdl, own)) {
          found = b;
          break;
        }
      }
  }
  SDL_FreeSurface(src);
  SDL_FreeSurface(by_sdl);
  SDL_FreeSurface(own);
  return found;
}

// Verdicts per pair of pixel formats; the game uses one or two pairs.
struct Verdict {
  Uint32 src_masks[4];
  Uint32 dst_masks[3];
  Blend blend;
};
Verdict verdicts[4];
int verdict_count = 0;

Blend verdict_for(const SDL_Surface* src, const SDL_Surface* dst, const Layout& sl, const Layout& dl) {
  const SDL_PixelFormat* s = src->format;
  const SDL_PixelFormat* d = dst->format;
  const Verdict key = {{s->Rmask, s->Gmask, s->Bmask, s->Amask}, {d->Rmask, d->Gmask, d->Bmask}, BLEND_UNKNOWN};
  for (int i = 0; i < verdict_count; ++i)
    if (std::memcmp(verdicts[i].src_masks, key.src_masks, sizeof key.src_masks) == 0 &&
        std::memcmp(verdicts[i].dst_masks, key.dst_masks, sizeof key.dst_masks) == 0)
      return verdicts[i].blend;
  const Blend b = probe_blend(src, dst, sl, dl);
  if (verdict_count < 4) verdicts[verdict_count++] = {{key.src_masks[0], key.src_masks[1], key.src_masks[2], key.src_masks[3]},
                                                      {key.dst_masks[0], key.dst_masks[1], key.dst_masks[2]}, b};
  return b;
}

// The surfaces SDL would blend per pixel with no other effect: a sheet with
// its alpha channel in use and full surface alpha, no colour key, no RLE,
// onto a plain 3-byte surface, neither locked.
bool plain_pair(const SDL_Surface* src, const SDL_Surface* dst) {
  if (!src || !dst || src == dst || !src->pixels || !dst->pixels) return false;
  if ((src->flags & (SDL_SRCCOLORKEY | SDL_RLEACCEL)) || !(src->flags & SDL_SRCALPHA) || surface_alpha(src) != 255) return false;
  if (src->locked || dst->locked || surface_must_lock(dst) || surface_must_lock(src)) return false;
  return true;
}

// The pair of formats met last and its answer: a mirrored frame is blitted a
// column at a time, so the same pair comes many times in a row.
struct LastPair {
  Uint32 masks[7];
  SpanFn fn;
  Blend blend;
  Layout dst;
};
LastPair last_pair = {{}, nullptr, BLEND_NONE, {}};

void masks_of(const SDL_Surface* src, const SDL_Surface* dst, Uint32 (&m)[7]) {
  const SDL_PixelFormat* s = src->format;
  const SDL_PixelFormat* d = dst->format;
  const Uint32 all[7] = {s->Rmask, s->Gmask, s->Bmask, s->Amask, d->Rmask, d->Gmask, d->Bmask};
  std::memcpy(m, all, sizeof all);
}

// The span function for the pair, or null; when there is one, `pair` tells
// the blend the probe found and the screen's byte order.
SpanFn fast_span(SDL_Surface* src, SDL_Surface* dst, const LastPair** pair = nullptr) {
  if (!enabled || !plain_pair(src, dst)) return nullptr;
  const bool sizes = src->format->BytesPerPixel == 4 && dst->format->BytesPerPixel == 3 && !src->format->palette && !dst->format->palette;
  Uint32 masks[7];
  masks_of(src, dst, masks);
  if (pair) *pair = &last_pair;
  if (sizes && last_pair.fn && std::memcmp(masks, last_pair.masks, sizeof masks) == 0) return last_pair.fn;
  Layout sl, dl;
  if (!layout_of(src->format, 4, true, sl) || !layout_of(dst->format, 3, false, dl)) return nullptr;
  if (!span_fn(sl, dl, BLEND_DIV255)) return nullptr;
  const Blend b = verdict_for(src, dst, sl, dl);
  const SpanFn fn = span_fn(sl, dl, b);
  std::memcpy(last_pair.masks, masks, sizeof masks);
  last_pair.fn = fn;
  last_pair.blend = b;
  last_pair.dst = dl;
  return fn;
}

// ---- prepared sheets ----
// A sheet the game promises not to change (its two sprite sheets) gets a
// copy in the screen's byte order, three bytes a pixel, and per row the runs
// of clear, opaque and partly clear pixels. Clear runs are then skipped
// whole, opaque ones copied straight from the copy (with SDL 1.2, s + (s < d)
// over the bytes, sixteen or eight at a time), and only the partly clear
// pixels are blended from the sheet itself, as before.
enum RunKind : uint8_t { RUN_CLEAR, RUN_OPAQUE, RUN_MIXED };
struct Run {
  int x, n;
  RunKind kind;
};

struct Prepared {
  SDL_Surface* sheet = nullptr;
  const void* pixels = nullptr;
  int w = 0, h = 0, pitch = 0;
  bool built = false;
  Layout dst = {};
  std::vector<Uint8> bytes;     // 3 * w a row
  std::vector<size_t> first;    // h + 1 indices into runs
  std::vector<Run> runs;
  // Per row, for every BLOCK columns, the run holding the block's first one.
  int blocks = 0;
  std::vector<uint32_t> block_run;
};
constexpr int BLOCK = 32;
Prepared prepared[4];

bool same_sheet(const Prepared& p, const SDL_Surface* s) {
  return p.sheet == s && p.pixels == s->pixels && p.w == s->w && p.h == s->h && p.pitch == s->pitch;
}

RunKind kind_of(Uint8 a) { return a == 0 ? RUN_CLEAR : a == 255 ? RUN_OPAQUE : RUN_MIXED; }

void build(Prepared& p, const Layout& dl) {
  p.dst = dl;
  p.bytes.assign(static_cast<size_t>(p.w) * p.h * 3, 0);
  p.first.assign(static_cast<size_t>(p.h) + 1, 0);
  p.runs.clear();
  for (int y = 0; y < p.h; ++y) {
    p.first[static_cast<size_t>(y)] = p.runs.size();
    const Uint8* row = static_cast<const Uint8*>(p.pixels) + y * p.pitch;
    Uint8* out = p.bytes.data() + static_cast<size_t>(y) * p.w * 3;
    for (int x = 0; x < p.w; ++x) {
      const Uint8* sp = row + 4 * x;
      out[3 * x + dl.r] = sp[SHEET.r], out[3 * x + dl.g] = sp[SHEET.g], out[3 * x + dl.b] = sp[SHEET.b];
      const RunKind k = kind_of(sp[SHEET.a]);
      if (!p.runs.empty() && p.runs.size() > p.first[static_cast<size_t>(y)] && p.runs.back().kind == k) ++p.runs.back().n;
      else p.runs.push_back({x, 1, k});
    }
  }
  p.first[static_cast<size_t>(p.h)] = p.runs.size();
  p.blocks = (p.w + BLOCK - 1) / BLOCK;
  p.block_run.assign(static_cast<size_t>(p.h) * p.blocks, 0);
  for (int y = 0; y < p.h; ++y) {
    size_t r = p.first[static_cast<size_t>(y)];
    for (int k = 0; k < p.blocks; ++k) {
      while (p.runs[r].x + p.runs[r].n <= k * BLOCK) ++r;
      p.block_run[static_cast<size_t>(y) * p.blocks + k] = static_cast<uint32_t>(r);
    }
  }
  p.built = true;
}

Prepared* prepared_for(const SDL_Surface* src, const Layout& dl) {
  for (Prepared& p : prepared)
    if (p.sheet && same_sheet(p, src)) {
      if (!p.built || !(p.dst == dl)) build(p, dl);
      return &p;
    }
  return nullptr;
}

// n bytes of opaque pixels over the screen with SDL 1.2's sum. The sum gives
// the same again when done twice (s + 1 stays s + 1, s stays s), so the last
// eight bytes of a run may overlap the ones before.
inline void classic8(const Uint8* sp, Uint8* dp) {
  uint64_t s8, d8;
  std::memcpy(&s8, sp, 8);
  std::memcpy(&d8, dp, 8);
  const uint64_t out = classic_opaque8(s8, d8);
  std::memcpy(dp, &out, 8);
}

inline void classic_bytes_portable(const Uint8* sp, Uint8* dp, int n) {
  if (n < 8) {
    for (; n > 0; --n, ++sp, ++dp) *dp = classic_opaque(*sp, *dp);
    return;
  }
  for (int k = 0; k < n - 8; k += 8) classic8(sp + k, dp + k);
  classic8(sp + n - 8, dp + n - 8);
}

#if BLIT_VECTOR
__attribute__((target("ssse3"))) inline void classic16(const Uint8* sp, Uint8* dp) {
  const __m128i s16 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sp));
  const __m128i d16 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dp));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(dp), _mm_max_epu8(s16, _mm_min_epu8(_mm_adds_epu8(s16, _mm_set1_epi8(1)), d16)));
}

__attribute__((target("ssse3"))) void classic_bytes_vector(const Uint8* sp, Uint8* dp, int n) {
  if (n < 16) {
    classic_bytes_portable(sp, dp, n);
    return;
  }
  for (int k = 0; k < n - 16; k += 16) classic16(sp + k, dp + k);
  classic16(sp + n - 16, dp + n - 16);
}
#endif

// Rows sy.. of columns sx..sx+w-1 of a prepared sheet onto the screen at dp.
template <int DR, int DG, int DB, Blend B>
void prepared_rows(const Prepared& p, int sx, int sy, int w, int h, Uint8* dp, int dst_pitch) {
#if BLIT_VECTOR
  void (*const classic_bytes)(const Uint8*, Uint8*, int) = vector_usable() ? classic_bytes_vector : classic_bytes_portable;
#else
  void (*const classic_bytes)(const Uint8*, Uint8*, int) = classic_bytes_portable;
#endif
  const int end = sx + w;
  const Run* const runs = p.runs.data();
  const size_t* const first = p.first.data();
  for (int y = sy; y < sy + h; ++y, dp += dst_pitch) {
    const Run* const last = runs + first[y + 1];
    // The run holding column sx, from the one holding its block's start.
    const Run* run = runs + p.block_run[static_cast<size_t>(y) * p.blocks + sx / BLOCK];
    while (run->x + run->n <= sx) ++run;
    const Uint8* const bytes = p.bytes.data() + static_cast<size_t>(y) * p.w * 3;
    const Uint8* const rgba = static_cast<const Uint8*>(p.pixels) + y * p.pitch;
    for (; run != last && run->x < end; ++run) {
      if (run->kind == RUN_CLEAR) continue;
      const int a = std::max(run->x, sx), n = std::min(run->x + run->n, end) - a;
      Uint8* const to = dp + 3 * (a - sx);
      if (run->kind == RUN_MIXED) {
        for (int k = 0; k < n; ++k) blend_pixel<0, 1, 2, 3, DR, DG, DB, B>(rgba + 4 * (a + k), to + 3 * k);
      } else if (B == BLEND_CLASSIC) {
        classic_bytes(bytes + 3 * a, to, 3 * n);
      } else {
        std::memcpy(to, bytes + 3 * a, static_cast<size_t>(3 * n));
      }
    }
  }
}

using PreparedFn = void (*)(const Prepared&, int, int, int, int, Uint8*, int);

template <int DR, int DG, int DB>
PreparedFn prepared_for_blend(Blend b) {
  switch (b) {
    case BLEND_DIV255: return prepared_rows<DR, DG, DB, BLEND_DIV255>;
    case BLEND_ROUNDED: return prepared_rows<DR, DG, DB, BLEND_ROUNDED>;
    case BLEND_CLASSIC: return prepared_rows<DR, DG, DB, BLEND_CLASSIC>;
    default: return nullptr;
  }
}

PreparedFn prepared_fn(const Layout& dl, Blend b) {
  if (dl == SCREEN_BGR) return prepared_for_blend<2, 1, 0>(b);
  if (dl == SCREEN_RGB) return prepared_for_blend<0, 1, 2>(b);
  return nullptr;
}

// SDL's own clipping: the source rectangle against the sheet, then the
// destination against the target's clip rectangle; the destination rectangle
// is written back with the size actually drawn (0 by 0 when nothing is).
struct Clipped {
  int sx, sy, w, h;
};

Clipped clip_like_sdl(const SDL_Surface* src, const SDL_Rect* src_rect, const SDL_Surface* dst, int& dx, int& dy) {
  Clipped c = {0, 0, src->w, src->h};
  if (src_rect) {
    c.sx = src_rect->x, c.w = src_rect->w;
    if (c.sx < 0) c.w += c.sx, dx -= c.sx, c.sx = 0;
    if (src->w - c.sx < c.w) c.w = src->w - c.sx;
    c.sy = src_rect->y, c.h = src_rect->h;
    if (c.sy < 0) c.h += c.sy, dy -= c.sy, c.sy = 0;
    if (src->h - c.sy < c.h) c.h = src->h - c.sy;
  }
  const SDL_Rect& clip = dst->clip_rect;
  int over = clip.x - dx;
  if (over > 0) c.w -= over, dx += over, c.sx += over;
  over = dx + c.w - clip.x - clip.w;
  if (over > 0) c.w -= over;
  over = clip.y - dy;
  if (over > 0) c.h -= over, dy += over, c.sy += over;
  over = dy + c.h - clip.y - clip.h;
  if (over > 0) c.h -= over;
  return c;
}

// ---- colour-keyed pictures ----
// The font is a 3-byte picture with a colour key, cut into glyphs a few
// pixels wide. SDL copies every pixel but the key, its channels moved to the
// screen's byte order unchanged; done here without SDL's set-up per blit.
template <int SR, int SG, int SB, int DR, int DG, int DB>
void keyed_span(const Span& s) {
  const Uint8* src_row = s.src;
  Uint8* dst_row = s.dst;
  for (int y = 0; y < s.h; ++y, src_row += s.src_pitch, dst_row += s.dst_pitch)
    for (int x = 0; x < 3 * s.w; x += 3) {
      const Uint8* sp = src_row + x;
      if ((sp[0] | sp[1] << 8 | sp[2] << 16) == static_cast<int>(s.key)) continue;
      Uint8* dp = dst_row + x;
      dp[DR] = sp[SR], dp[DG] = sp[SG], dp[DB] = sp[SB];
    }
}

// A 3-byte picture with a colour key and nothing else set, onto a 3-byte
// surface, both in either byte order (on a little-endian machine, where the
// three bytes read as the pixel's value).
SpanFn keyed_fn(const SDL_Surface* src, const SDL_Surface* dst) {
  if (!LITTLE || !enabled || !src || !dst || src == dst || !src->pixels || !dst->pixels) return nullptr;
  if ((src->flags & (SDL_SRCCOLORKEY | SDL_SRCALPHA | SDL_RLEACCEL)) != SDL_SRCCOLORKEY) return nullptr;
  if (src->locked || dst->locked || surface_must_lock(dst) || surface_must_lock(src)) return nullptr;
  Layout sl, dl;
  if (!layout_of(src->format, 3, false, sl) || !layout_of(dst->format, 3, false, dl)) return nullptr;
  const bool src_rgb = sl == SCREEN_RGB, dst_rgb = dl == SCREEN_RGB;
  if (!src_rgb && !(sl == SCREEN_BGR)) return nullptr;
  if (!dst_rgb && !(dl == SCREEN_BGR)) return nullptr;
  if (src_rgb) return dst_rgb ? keyed_span<0, 1, 2, 0, 1, 2> : keyed_span<0, 1, 2, 2, 1, 0>;
  return dst_rgb ? keyed_span<2, 1, 0, 0, 1, 2> : keyed_span<2, 1, 0, 2, 1, 0>;
}

}  // namespace

bool sheet_blit_handles(SDL_Surface* src, SDL_Surface* dst) { return fast_span(src, dst) != nullptr || keyed_fn(src, dst) != nullptr; }

void sheet_blit_enable(bool on) { enabled = on; }

// Each column is clipped as its own one-column blit would be; the columns
// drawn are one unbroken stretch and share their rows, so each row of that
// stretch is reversed into a buffer and blended as one span.
bool blit_mirrored_fast(SDL_Surface* src, const SDL_Rect* src_rect, SDL_Surface* dst, const SDL_Rect* dst_rect) {
  constexpr int MAX_W = 512;
  const SpanFn fn = fast_span(src, dst);
  if (!fn || !src_rect || !dst_rect) return false;
  const int w = src_rect->w;
  if (w > MAX_W || src_rect->x + w > 32767 || dst_rect->x + w > 32767) return false;
  int lo = w, hi = -1;
  Clipped rows = {};
  int row_y = 0;
  for (int c = 0; c < w; ++c) {
    const SDL_Rect s = {static_cast<Sint16>(src_rect->x + c), src_rect->y, 1, src_rect->h};
    int dx = dst_rect->x + w - c, dy = dst_rect->y;
    const Clipped k = clip_like_sdl(src, &s, dst, dx, dy);
    if (k.w <= 0 || k.h <= 0) continue;
    lo = std::min(lo, c), hi = std::max(hi, c);
    rows = k, row_y = dy;
  }
  Uint8 buffer[4 * MAX_W];
  const int n = hi - lo + 1;
  const int left = dst_rect->x + w - hi;
  for (int r = 0; r < rows.h; ++r) {
    const Uint8* from = static_cast<const Uint8*>(src->pixels) + (rows.sy + r) * src->pitch + 4 * (src_rect->x + hi);
    for (int k = 0; k < n; ++k) std::memcpy(buffer + 4 * k, from - 4 * k, 4);
    fn(Span{buffer, 0, static_cast<Uint8*>(dst->pixels) + (row_y + r) * dst->pitch + 3 * left, 0, n, 1});
  }
  return true;
}

void sheet_blit_vector(bool on) {
  vector_wanted = on;
  last_pair.fn = nullptr;
}

void sheet_blit_prepare(SDL_Surface* sheet) {
  if (!sheet) return;
  sheet_blit_forget(sheet);
  for (Prepared& p : prepared)
    if (!p.sheet) {
      p.sheet = sheet, p.pixels = sheet->pixels, p.w = sheet->w, p.h = sheet->h, p.pitch = sheet->pitch;
      p.built = false;
      return;
    }
}

void sheet_blit_forget(SDL_Surface* sheet) {
  for (Prepared& p : prepared)
    if (p.sheet == sheet) p = Prepared{};
}

int blit_surface(SDL_Surface* src, SDL_Rect* src_rect, SDL_Surface* dst, SDL_Rect* dst_rect) {
  const LastPair* pair = nullptr;
  SpanFn fn = fast_span(src, dst, &pair);
  Uint32 key = 0;
  if (!fn && (fn = keyed_fn(src, dst))) key = surface_colorkey(src) & 0xFFFFFF, pair = nullptr;
  if (!fn) return SDL_BlitSurface(src, src_rect, dst, dst_rect);
  int dx = dst_rect ? dst_rect->x : 0, dy = dst_rect ? dst_rect->y : 0;
  const Clipped c = clip_like_sdl(src, src_rect, dst, dx, dy);
  const bool drawn = c.w > 0 && c.h > 0;
  const Prepared* p = drawn && pair ? prepared_for(src, pair->dst) : nullptr;
  const PreparedFn rows = p ? prepared_fn(pair->dst, pair->blend) : nullptr;
  if (rows)
    rows(*p, c.sx, c.sy, c.w, c.h, static_cast<Uint8*>(dst->pixels) + dy * dst->pitch + dx * 3, dst->pitch);
  else if (drawn)
    fn(Span{static_cast<const Uint8*>(src->pixels) + c.sy * src->pitch + c.sx * src->format->BytesPerPixel, src->pitch,
            static_cast<Uint8*>(dst->pixels) + dy * dst->pitch + dx * 3, dst->pitch, c.w, c.h, key});
  if (dst_rect) {
    dst_rect->x = static_cast<Sint16>(dx);
    dst_rect->y = static_cast<Sint16>(dy);
    dst_rect->w = static_cast<Uint16>(drawn ? c.w : 0);
    dst_rect->h = static_cast<Uint16>(drawn ? c.h : 0);
  }
  return 0;
}
