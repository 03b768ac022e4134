#include <gtest/gtest.h>

#include <cstdlib>

#include "world/random.h"
#include "world/world.h"

namespace {

// Seeds from the edges of the seed's range and a few ordinary ones: 0 counts
// as 1, and seeds at or above 2^31 are negative in the C library's first word.
constexpr uint32_t SEEDS[] = {0, 1, 2, 7, 12345, 1765000000u, 2147483647u, 2147483648u, 4294967295u};

}  // namespace

// Values the C library's rand() gives, written down once, so the generator
// is held to them on any C library the tests run on.
TEST(Random, KnownDrawsOfTheCLibrary) {
  struct Known {
    uint32_t seed;
    int32_t first[3];
  };
  const Known table[] = {
      {1, {1804289383, 846930886, 1681692777}},
      {0, {1804289383, 846930886, 1681692777}},
      {42, {71876166, 708592740, 1483128881}},
  };
  for (const Known& k : table) {
    seed_random(k.seed);
    for (int32_t want : k.first) EXPECT_EQ(next_random(), want) << "seed " << k.seed;
  }
}

#ifdef __GLIBC__
TEST(Random, SameSequenceAsGlibcRand) {
  for (uint32_t seed : SEEDS) {
    std::srand(seed);
    seed_random(seed);
    for (int i = 0; i < 5000; ++i) {
      const int want = std::rand();
      const int32_t got = next_random();
      ASSERT_EQ(got, want) << "seed " << seed << " draw " << i;
    }
  }
}
#endif

TEST(Random, StateTakenAndPutBackRepeatsTheDraws) {
  seed_random(99);
  for (int i = 0; i < 50; ++i) next_random();
  const RandomState saved = random_state();
  int32_t first[40];
  for (int32_t& v : first) v = next_random();
  restore_random_state(saved);
  for (int32_t v : first) EXPECT_EQ(next_random(), v);
}

// roll scales by the generator's range: every face comes up, none beyond n.
TEST(Random, RollCoversOneToN) {
  seed_random(5);
  for (int n : {1, 2, 6, 18}) {
    bool seen[19] = {};
    for (int i = 0; i < 4000; ++i) {
      const int r = roll(n);
      ASSERT_GE(r, 1);
      ASSERT_LE(r, n);
      seen[r] = true;
    }
    for (int f = 1; f <= n; ++f) EXPECT_TRUE(seen[f]) << "n " << n << " face " << f;
  }
}
