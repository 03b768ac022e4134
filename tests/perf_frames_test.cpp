// The scripted run of the real garden, drawn with the game's own blits and
// fills and with SDL's and SDL_gfx's, must give the same screen in every
// compared frame, for the scene of every state that draws one.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "bench/bench_run.h"
#include "draw/pie.h"
#include "draw/sheet_blit.h"
#include "shell/shell.h"
#include "world/world.h"

namespace {

std::vector<Uint8> screen_bytes() {
  const Uint8* p = static_cast<const Uint8*>(screen->pixels);
  return std::vector<Uint8>(p, p + static_cast<size_t>(screen->pitch) * screen->h);
}

void put_screen(const std::vector<Uint8>& bytes) { std::memcpy(screen->pixels, bytes.data(), bytes.size()); }

struct Scene {
  int16_t state;
  const char* name;
};
constexpr Scene SCENES[] = {
    {STATE_PLAY, "play"},
    {STATE_TRAPPED, "trapped"},
    {STATE_HOMECOMING, "homecoming"},
    {STATE_OUT_OF_LIVES, "out of lives"},
    {STATE_BLOWN_AWAY, "blown away"},
    {STATE_MAIN_MENU, "main menu"},
    {STATE_GARDEN_MENU, "garden menu"},
    {STATE_OPTIONS, "options"},
};
constexpr int SCENE_COUNT = static_cast<int>(sizeof SCENES / sizeof SCENES[0]);

// The pieces only some states show are put where the bee is, so they overlap
// the bee, the buds and the garden as they do in play: the goal sheet ahead
// of the bee, the sweeper under it.
void place_state_pieces() {
  Goal.x = Vport.x + 180;
  Goal.y = Bug.y - 30;
  Sweeper.x = Bug.x;
  Sweeper.y = wrap16(Bug.y + 20);
}

// One scene drawn with the own paths and then with SDL's, from the same
// screen and the same bee (the bee drawing moves its wing on). Classic SDL
// 1.2 blends even opaque pixels, so what lies beneath counts too.
bool same_both_ways(int16_t state) {
  const std::vector<Uint8> before = screen_bytes();
  const BugRecord bee = Bug;
  draw_scene(state);
  draw_heads_up(state == STATE_PLAY);
  const std::vector<Uint8> own = screen_bytes();
  put_screen(before);
  Bug = bee;
  sheet_blit_enable(false);
  filled_polygon_enable(false);
  draw_scene(state);
  draw_heads_up(state == STATE_PLAY);
  sheet_blit_enable(true);
  filled_polygon_enable(true);
  return screen_bytes() == own;
}

TEST(ScriptedFrames, OwnBlitsDrawWhatSdlDrawsInEveryScene) {
  ASSERT_TRUE(bench_start());
  ASSERT_TRUE(sheet_blit_handles(sprite_sheet, screen));
  const BugRecord start_bee = Bug;
  const GoalPoint start_goal = Goal;
  const SweeperPoint start_sweeper = Sweeper;
  int compared[SCENE_COUNT] = {}, differing[SCENE_COUNT] = {}, first[SCENE_COUNT] = {};
  for (int f = 0; f < bench_script_frames(); ++f) {
    bench_script_step();
    bench_tick();
    if (f % 4 != 0) {
      bench_draw();
      continue;
    }
    // Each compared frame shows one scene in turn; every other one with the
    // vector path off, for the portable path the handheld runs.
    const int k = (f / 4) % SCENE_COUNT;
    const bool vector = (f / 4 / SCENE_COUNT) % 2 == 0;
    const GoalPoint goal = Goal;
    const SweeperPoint sweeper = Sweeper;
    place_state_pieces();
    sheet_blit_vector(vector);
    const bool same = same_both_ways(SCENES[k].state);
    sheet_blit_vector(true);
    Goal = goal;
    Sweeper = sweeper;
    ++compared[k];
    if (!same && differing[k]++ == 0) first[k] = f;
  }
  bench_stop();
  Bug = start_bee;
  Goal = start_goal;
  Sweeper = start_sweeper;
  for (int k = 0; k < SCENE_COUNT; ++k) {
    EXPECT_GT(compared[k], 40) << SCENES[k].name;
    EXPECT_EQ(differing[k], 0) << SCENES[k].name << ": first differing frame " << first[k];
  }
}

}  // namespace
