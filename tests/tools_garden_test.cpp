// The generated garden played through the real world tick: where a bee that
// starts again lands, what an idle bee meets at the start, and the quiet
// before the spider.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <array>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/content.h"
#include "world/world.h"

namespace {

constexpr int SCREEN_W = 320;
constexpr uint32_t THREE_SECONDS = 3 * TICKS_PER_SECOND;

bool stings(int16_t kind) {
  return kind == BUD_SHOOTER || kind == BUD_DROPPER || kind == BUD_PUFFER || kind == BUD_SNAPPER;
}

class GeneratedGarden : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(chdir(BUZZ_GAME_DIR), 0);
    reset_world_records();
    load_sprite_file();
    load_garden_file();
    ASSERT_NE(Flowerbed, nullptr);
    std::srand(1);
    start_fresh_garden();
  }
  void TearDown() override { free_content(); }
};

TEST_F(GeneratedGarden, NoCheckpointPutsTheBeeWithinTwoScreensBeforeAStingingPlant) {
  for (const Checkpoint& cp : Checkpoints) {
    for (int i = 0; i < bud_count; ++i) {
      const Bud& b = Buds[i];
      if (!stings(b.kind)) continue;
      const int left = b.x - sprite_frame(b.kind).w / 2;
      const bool ahead = b.x > cp.x && left - cp.x <= 2 * SCREEN_W;
      EXPECT_FALSE(ahead) << "bud kind " << b.kind << " at " << b.x << ", checkpoint at " << cp.x;
    }
  }
}

// A bee lost before the first checkpoint past the start flies the whole
// first stretch again, so its end must not be where the plants crowd: in the
// last two screens before that checkpoint, one stinging plant at most.
TEST_F(GeneratedGarden, TheFirstStretchThinsOutBeforeItsCheckpoint) {
  int first = 0;
  for (const Checkpoint& cp : Checkpoints)
    if (cp.x > 160 && (first == 0 || cp.x < first)) first = cp.x;
  ASSERT_GT(first, 0);
  std::vector<int> near;
  for (int i = 0; i < bud_count; ++i)
    if (stings(Buds[i].kind) && Buds[i].x < first && Buds[i].x >= first - 2 * SCREEN_W) near.push_back(Buds[i].x);
  EXPECT_LE(near.size(), 1u) << "the first at " << (near.empty() ? 0 : near.front());
}

// A bee that sits low and does nothing is carried through the first 1,500
// pixels: nothing there may take all five lives in less than three seconds.
TEST_F(GeneratedGarden, AnIdleLowBeeIsNotKilledQuicklyAtTheStart) {
  for (const int low : {Garden.height - 20, Garden.height - 40}) {
    for (const unsigned seed : {1u, 2u, 3u, 4u}) {
      std::srand(seed);
      start_fresh_garden();
      Bug.y = static_cast<int16_t>(low);
      speed = 0;
      steering = 0;
      uint32_t full_since = Clock;
      std::vector<std::string> quick;
      while (Bug.x < 1500 && Clock < 2000) {
        ++Clock;
        update_world();
        if (Bug.lives == 5) full_since = Clock;
        if (Bug.lives > 0) continue;
        if (Clock - full_since < THREE_SECONDS)
          quick.push_back("x " + std::to_string(Bug.x) + " in " + std::to_string(Clock - full_since) + " ticks");
        // Put it back where it fell and carry on.
        Bug.lives = 5;
        Bug.state = BUG_FLYING;
        Bug.mood = MOOD_NONE;
        Bug.y = static_cast<int16_t>(low);
        GameState = STATE_PLAY;
        full_since = Clock;
      }
      EXPECT_GE(Bug.x, 1500) << "the bee was held up, seed " << seed;
      EXPECT_TRUE(quick.empty()) << "at y " << low << ", seed " << seed << ": killed at " << quick.front();
    }
  }
}

// About a screen before the spider's home with nothing that stings and
// pollen to sip, so the bee meets her with lives to spare.
TEST_F(GeneratedGarden, ACalmStretchWithPollenLeadsToTheSpider) {
  int home = -1;
  for (int i = 0; i < bud_count; ++i)
    if (Buds[i].kind == BUD_SPIDER_HOME) home = Buds[i].x;
  ASSERT_GT(home, 0);
  int pollen = 0;
  for (int i = 0; i < bud_count; ++i) {
    const Bud& b = Buds[i];
    if (b.x >= home || b.x < home - 400) continue;
    if (b.x >= home - SCREEN_W) {
      EXPECT_FALSE(stings(b.kind)) << "bud kind " << b.kind << " at " << b.x;
    }
    pollen += b.kind == BUD_POLLEN_25 || b.kind == BUD_POLLEN_50;
  }
  EXPECT_GE(pollen, 2);
  // The garden keeps its length: about ten thousand pixels.
  EXPECT_GE(Garden.width, 9600);
  EXPECT_LE(Garden.width, 10600);
}

// The flowers that only decorate keep clear of the shooter's red, so the
// plant that shoots is never taken for scenery.
TEST_F(GeneratedGarden, NoFlowerHeadWearsTheShootersRed) {
  SDL_Surface* sheet = IMG_Load("bmp/hummy.png");
  ASSERT_NE(sheet, nullptr);
  ASSERT_EQ(SDL_LockSurface(sheet), 0);
  auto pixel = [&](int x, int y) {
    uint32_t p = 0;
    std::memcpy(&p, static_cast<const uint8_t*>(sheet->pixels) + y * sheet->pitch + x * sheet->format->BytesPerPixel,
                sheet->format->BytesPerPixel);
    uint8_t r, g, b, a;
    SDL_GetRGBA(p, sheet->format, &r, &g, &b, &a);
    return std::array<int, 4>{r, g, b, a};
  };
  // The shooter's body colour: its most common strongly red pixel.
  std::map<std::array<int, 4>, int> reds;
  const Rect& shooter = sprite_frame(BUD_SHOOTER);
  for (int y = shooter.y; y < shooter.y + shooter.h; ++y)
    for (int x = shooter.x; x < shooter.x + shooter.w; ++x) {
      const auto c = pixel(x, y);
      if (c[3] > 0 && c[0] > 150 && c[1] < 90 && c[2] < 90) ++reds[c];
    }
  ASSERT_FALSE(reds.empty());
  std::array<int, 4> body{};
  int most = 0;
  for (const auto& [c, n] : reds)
    if (n > most) most = n, body = c;
  std::set<int> heads;
  for (int i = 0; i < flower_count; ++i) heads.insert(Flowerbed[i].head_sprite);
  for (int head : heads)
    for (int k = 0; k < sprite_info(head).frame_count; ++k) {
      const Rect& f = sprite_frame(head, k);
      int near = 0;
      for (int y = f.y; y < f.y + f.h; ++y)
        for (int x = f.x; x < f.x + f.w; ++x) {
          const auto c = pixel(x, y);
          near += c[3] > 0 && std::abs(c[0] - body[0]) + std::abs(c[1] - body[1]) + std::abs(c[2] - body[2]) < 60;
        }
      EXPECT_EQ(near, 0) << "flower head sprite " << head << " frame " << k;
    }
  SDL_UnlockSurface(sheet);
  SDL_FreeSurface(sheet);
}

}  // namespace
