// Plant shots must read as harm: a hot orange inside a near-black rim, with
// no white in them that could pass for a sparkle or a pickup.
#include <SDL.h>
#include <gtest/gtest.h>

#include "draw/draw.h"
#include "tests/support/test_screen.h"
#include "world/world.h"

namespace {

constexpr Uint32 SKY = 0xA6DCF6;

bool orange(Rgb8 c) { return c.r > 220 && c.g > 70 && c.g < 140 && c.b < 40; }
bool dark(Rgb8 c) { return c.r < 60 && c.g < 40 && c.b < 40; }
bool whitish(Rgb8 c) { return c.r > 220 && c.g > 220 && c.b > 220; }

class PlantShotLook : public ::testing::TestWithParam<int16_t> {
 protected:
  void SetUp() override {
    reset_world_records();
    screen = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 24, 0xFF0000, 0xFF00, 0xFF, 0);
    ASSERT_NE(screen, nullptr);
    SDL_FillRect(screen, nullptr, SKY);
  }
  void TearDown() override {
    SDL_FreeSurface(screen);
    reset_world_records();
  }
  SDL_Surface* screen = nullptr;
};

TEST_P(PlantShotLook, IsHotOrangeInADarkRimAndNeverWhite) {
  Vport.x = 1000;
  ASSERT_TRUE(spawn_plant_shot(GetParam(), 1100, 120, 0, 0, 10));
  draw_plant_shots(screen);
  EXPECT_TRUE(orange(rgb_at(screen, 100, 120))) << "the middle of kind " << GetParam();
  // Outward from the middle, in each of four directions, the orange ends in
  // the dark rim before the sky.
  const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  for (const auto& d : steps) {
    bool rim = false;
    for (int k = 1; k <= 9 && !rim; ++k) rim = dark(rgb_at(screen, 100 + d[0] * k, 120 + d[1] * k));
    EXPECT_TRUE(rim) << "kind " << GetParam() << " toward " << d[0] << "," << d[1];
  }
  int changed = 0;
  for (int y = 100; y < 140; ++y)
    for (int x = 80; x < 120; ++x) {
      const Rgb8 c = rgb_at(screen, x, y);
      EXPECT_FALSE(whitish(c)) << "kind " << GetParam() << " at " << x << "," << y;
      changed += !(c.r == 0xA6 && c.g == 0xDC && c.b == 0xF6);
    }
  EXPECT_GT(changed, 20);
}

INSTANTIATE_TEST_SUITE_P(EveryPlantShot, PlantShotLook, ::testing::Values(BUD_SHOOTER, BUD_DROPPER, BUD_PUFFER));

}  // namespace
