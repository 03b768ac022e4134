#include "world/random.h"

namespace {

constexpr uint32_t RING = 34;
constexpr uint32_t FAR_TAP = 31;    // r[i] = r[i-31] + r[i-3]
constexpr uint32_t NEAR_TAP = 3;
constexpr int WARM_UP = 310;        // draws thrown away after seeding

RandomState make_state(uint32_t seed) {
  RandomState s{};
  // The seed's word is taken as signed, and the first 31 values follow from
  // it by 16807 * v mod (2^31 - 1), done without overflow as Schrage's method.
  int32_t word = static_cast<int32_t>(seed == 0 ? 1 : seed);
  s.ring[0] = static_cast<uint32_t>(word);
  for (uint32_t i = 1; i < FAR_TAP; ++i) {
    const int32_t hi = word / 127773;
    const int32_t lo = word % 127773;
    word = 16807 * lo - 2836 * hi;
    if (word < 0) word += 2147483647;
    s.ring[i] = static_cast<uint32_t>(word);
  }
  for (uint32_t i = FAR_TAP; i < RING; ++i) s.ring[i] = s.ring[i - FAR_TAP];
  s.at = 0;  // the next value goes where the oldest is
  return s;
}

uint32_t step(RandomState& s) {
  const uint32_t far = s.ring[(s.at + RING - FAR_TAP) % RING];
  const uint32_t near = s.ring[(s.at + RING - NEAR_TAP) % RING];
  const uint32_t v = far + near;  // wraps at 32 bits, as the C library's does
  s.ring[s.at] = v;
  s.at = (s.at + 1) % RING;
  return v;
}

RandomState seeded(uint32_t seed) {
  RandomState s = make_state(seed);
  for (int i = 0; i < WARM_UP; ++i) step(s);
  return s;
}

// Unseeded, rand() behaves as if seeded with 1.
RandomState state = seeded(1);

}  // namespace

void seed_random(uint32_t seed) { state = seeded(seed); }

int32_t next_random() { return static_cast<int32_t>(step(state) >> 1); }

RandomState random_state() { return state; }

void restore_random_state(const RandomState& s) { state = s; }
