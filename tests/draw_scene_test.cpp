// Pixel checks of the drawing layers on a small software screen. The fixture
// sheet paints every frame so that a screen pixel tells where it came from:
// red = frame * 64 + sprite number, green = source row, blue = source column,
// each doubled. Classic SDL 1.2 blends even opaque pixels, which raises a
// channel by one where it is darker than what lies beneath; the halves read
// the same either way, so the checks hold on both libraries.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "content/content.h"
#include "draw/draw.h"
#include "shell/shell.h"
#include "world/world.h"

namespace {

// BACKGROUND is grey 0xC8 in every channel, and blank() checks for exactly that. BACKDROP, STEM
// and the eight heads from FIRST_HEAD, numbers 50 to 57, are the sprite numbers the garden tests
// plant.
constexpr Uint32 BACKGROUND = 0xC8C8C8;
constexpr int BACKDROP = 40, STEM = 42, FIRST_HEAD = 50, FLOWERS = 8;

// Width and height shared by both frames of one sprite.
struct FrameSize {
  int sprite, w, h;
};
// The screen coordinates expected below depend on these sizes. For example, MirroredBlitPlacement
// relies on sprite 31 being 10 by 6, and the spider test on 29 and 30 being 12 and 14 wide.
constexpr FrameSize FRAME_SIZES[] = {
    {3, 20, 16}, {4, 10, 8},   {5, 12, 6},   {6, 8, 8},    {7, 8, 8},    {8, 8, 8},    {9, 8, 8},
    {10, 6, 6},  {11, 6, 6},   {12, 5, 5},   {13, 5, 5},   {14, 5, 5},   {15, 5, 5},   {16, 5, 5},
    {17, 30, 20}, {18, 10, 10}, {19, 40, 20}, {20, 16, 16}, {21, 10, 12}, {22, 16, 20}, {23, 16, 16},
    {24, 16, 16}, {25, 16, 16}, {26, 20, 20}, {27, 60, 100}, {28, 20, 14}, {29, 12, 10}, {30, 14, 10},
    {31, 10, 6}, {32, 4, 4},   {33, 8, 8},   {34, 16, 10}, {BACKDROP, 64, 30}, {STEM, 64, 25},
};
constexpr int HEAD_W = 70, HEAD_H = 20;
// The highest sprite number, 57, sets sprite_count, and the table gets one more entry than that.
constexpr int LAST_SPRITE = FIRST_HEAD + FLOWERS - 1;

// Decodes the sheet's colour code. Sprite 31, frame 1, row 2, column 3 is painted red
// 2*(64+31)=190, green 4, blue 6. 190>>1 is 95, and 95&63 gives 31, while 190>>7 gives frame 1.
// Halving every channel drops the +1 that SDL 1.2 blending may add.
struct Px {
  int r, g, b;
  int sprite() const { return (r >> 1) & 63; }
  int frame() const { return r >> 7; }
  int row() const { return g >> 1; }
  int col() const { return b >> 1; }
  bool operator==(const Px&) const = default;
};

class Draw : public ::testing::Test {
 protected:
  // SDL video is started once for the whole suite, before any surface is made.
  static void SetUpTestSuite() { ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError(); }

  void SetUp() override {
    reset_world_records();
    // A 32-bit RGBA sheet, 1024 by 512, holds four 128-row bands of frames.
    sheet = SDL_CreateRGBSurface(SDL_SWSURFACE, 1024, 512, 32, 0xFF000000, 0xFF0000, 0xFF00, 0xFF);
    screen = make_screen(240);
    build_sprites();
  }

  void TearDown() override {
    // The loop runs to sprite_count inclusive, matching the sprite_count + 1 entries allocated;
    // numbers never added still have null frames, which delete[] accepts.
    for (int n = 0; n <= sprite_count; ++n) delete[] Sprites[n].frames;
    delete[] Sprites;
    Sprites = nullptr;
    sprite_count = 0;
    // Flowerbed is deleted here even for tests that never planted one; deleting a null pointer
    // does nothing.
    delete[] Flowerbed;
    Flowerbed = nullptr;
    flower_count = 0;
    SDL_FreeSurface(sheet);
    SDL_FreeSurface(screen);
    reset_world_records();
  }

  // Every screen is 320 wide, 24-bit and filled grey, so untouched pixels read as blank.
  static SDL_Surface* make_screen(int h) {
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, h, 24, 0xFF0000, 0xFF00, 0xFF, 0);
    SDL_FillRect(s, nullptr, BACKGROUND);
    return s;
  }

  // Frames 0 and 1 of each sprite side by side, packed into bands 128 rows tall.
  void build_sprites() {
    sprite_count = LAST_SPRITE;
    // Numbers missing from FRAME_SIZES stay zero-initialised entries.
    Sprites = new Sprite[sprite_count + 1]{};
    int x = 0, y = 0;
    auto add = [&](int n, int w, int h) {
      Sprites[n].frame_count = 2;
      // Three rects are allocated but only frames 0 and 1 are filled; the third stays zero.
      Sprites[n].frames = new Rect[3]{};
      for (int k = 0; k < 2; ++k) {
        // A frame that would cross the sheet's right edge starts a new band. The tallest frame,
        // 100 rows, fits within 128.
        if (x + w > sheet->w) x = 0, y += 128;
        Sprites[n].frames[k] = {static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<uint16_t>(w), static_cast<uint16_t>(h)};
        paint(n, k, x, y, w, h);
        x += w;
      }
    };
    for (const FrameSize& f : FRAME_SIZES) add(f.sprite, f.w, f.h);
    for (int n = FIRST_HEAD; n <= LAST_SPRITE; ++n) add(n, HEAD_W, HEAD_H);
  }

  void paint(int n, int k, int x0, int y0, int w, int h) {
    auto* px = static_cast<Uint32*>(sheet->pixels);
    for (int r = 0; r < h; ++r)
      for (int c = 0; c < w; ++c)
        px[(y0 + r) * sheet->pitch / 4 + x0 + c] = SDL_MapRGBA(sheet->format, static_cast<Uint8>(2 * (k * 64 + n)), static_cast<Uint8>(2 * r), static_cast<Uint8>(2 * c), 255);
  }

  // Reads one 24-bit pixel as three little-endian bytes and converts it with the surface format.
  // It is meant only for surfaces from make_screen.
  static Px at(SDL_Surface* s, int x, int y) {
    const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 3;
    Uint32 v = p[0] | p[1] << 8 | p[2] << 16;
    Uint8 r, g, b;
    SDL_GetRGB(v, s->format, &r, &g, &b);
    return {r, g, b};
  }
  Px at(int x, int y) const { return at(screen, x, y); }
  bool blank(int x, int y) const { return at(x, y) == Px{0xC8, 0xC8, 0xC8}; }
  // Takes a constant written as 0xRRGGBBAA and drops the alpha byte.
  static Px rgb(Uint32 c) { return {int(c >> 24), int(c >> 16 & 0xFF), int(c >> 8 & 0xFF)}; }

  // Checks the sprite, source column and frame at one screen pixel; the source row is checked
  // separately where it matters.
  void expect_piece(int x, int y, int sprite, int col, int frame = 0) const {
    const Px p = at(x, y);
    EXPECT_EQ(p.sprite(), sprite) << "at " << x << "," << y;
    EXPECT_EQ(p.col(), col) << "at " << x << "," << y;
    EXPECT_EQ(p.frame(), frame) << "at " << x << "," << y;
  }

  SDL_Surface* sheet = nullptr;
  SDL_Surface* screen = nullptr;
};

// ---- blits ----

TEST_F(Draw, MirroredBlitPlacement) {
  // With dst.x 100 the 10 columns cover screen 101 to 110, mirrored so screen x shows source
  // column 110 - x. At x -5, screen 0 shows column 5. At y -3, screen row 0 shows source row 3.
  const Rect& f = sprite_frame(31);  // 10 by 6
  struct Case {
    int16_t x, y;
    int first_col, last_col;  // screen columns expected covered
    int top_row;              // source row on screen row max(y, 0)
  } cases[] = {{100, 50, 101, 110, 0}, {-5, 50, 0, 5, 0}, {200, -3, 201, 210, 3}};
  for (const Case& c : cases) {
    SDL_FillRect(screen, nullptr, BACKGROUND);
    SDL_Rect src = {f.x, f.y, f.w, f.h}, dst = {c.x, c.y, 0, 0};
    EXPECT_EQ(blit_mirrored(sheet, &src, screen, &dst), 0);
    const int row = c.y < 0 ? 0 : c.y;
    for (int x = c.first_col; x <= c.last_col; ++x) {
      EXPECT_EQ(at(x, row).col(), c.x + 10 - x) << c.x << " column " << x;
      EXPECT_EQ(at(x, row).row(), c.top_row);
    }
    if (c.first_col > 0) {
      EXPECT_TRUE(blank(c.first_col - 1, row));
    }
    EXPECT_TRUE(blank(c.last_col + 1, row));
  }
  SDL_FillRect(screen, nullptr, BACKGROUND);
  // A source of zero width draws nothing and still returns 0.
  SDL_Rect empty = {f.x, f.y, 0, f.h}, dst = {100, 50, 0, 0};
  EXPECT_EQ(blit_mirrored(sheet, &empty, screen, &dst), 0);
  EXPECT_TRUE(blank(100, 50));
}

// Source and destination are 20 by 10. At dst.x -5 the clip gives src.x 5 and width 15. At 310 the
// width drops to 10 at the right edge. At dst.y -4 the clip gives src.y 4 and height 6. At -20 or
// 320 nothing is left and the result is 1.
TEST(Clip, TrimsToLeftTopAndRightEdges) {
  struct Case {
    int16_t dst_x, dst_y;
    int16_t src_x, src_y;
    uint16_t w, h;
    int result;
  } cases[] = {
      {-5, 0, 5, 0, 15, 10, 0},    {310, 0, 0, 0, 10, 10, 0},    {0, -4, 0, 4, 20, 6, 0},
      {-20, 0, 20, 0, 0, 10, 1},   {320, 0, 0, 0, 0, 10, 1},     {0, 0, 0, 0, 20, 10, 0},
  };
  for (const Case& c : cases) {
    SDL_Rect src = {0, 0, 20, 10}, dst = {c.dst_x, c.dst_y, 20, 10};
    EXPECT_EQ(clip_to_screen(&src, &dst), c.result) << c.dst_x << "," << c.dst_y;
    if (c.result) continue;
    EXPECT_EQ(src.x, c.src_x);
    EXPECT_EQ(src.y, c.src_y);
    EXPECT_EQ(src.w, c.w);
    EXPECT_EQ(dst.w, c.w);
    EXPECT_EQ(src.h, c.h);
    EXPECT_EQ(dst.x, c.dst_x < 0 ? 0 : c.dst_x);
    EXPECT_EQ(dst.y, c.dst_y < 0 ? 0 : c.dst_y);
  }
}

// A frame lying wholly left of the screen leaves nothing, not a wrapped width.
TEST(Clip, FrameWhollyOffTheLeftIsNothing) {
  // At -30 the frame ends 10 columns left of the screen; the width left is negative, and the call
  // must report nothing rather than a wrapped-around width.
  SDL_Rect src = {0, 0, 20, 10}, dst = {-30, 0, 20, 10};
  EXPECT_EQ(clip_to_screen(&src, &dst), 1);
}

TEST_F(Draw, PictureCoversOnlyItsOwnRectangle) {
  const auto path = std::filesystem::temp_directory_path() / "draw_test_picture.bmp";
  // A 30 by 20 picture of one colour is saved as BMP and shown at the top left; the pixels just
  // past its right and bottom edges stay grey.
  SDL_Surface* pic = SDL_CreateRGBSurface(SDL_SWSURFACE, 30, 20, 24, 0xFF0000, 0xFF00, 0xFF, 0);
  SDL_FillRect(pic, nullptr, 0x123456);
  ASSERT_EQ(SDL_SaveBMP(pic, path.c_str()), 0);
  SDL_FreeSurface(pic);
  show_picture(screen, path.c_str());
  EXPECT_EQ(at(0, 0), rgb(0x123456FF));
  EXPECT_EQ(at(29, 19), rgb(0x123456FF));
  EXPECT_TRUE(blank(30, 0));
  EXPECT_TRUE(blank(0, 20));
  std::filesystem::remove(path);
}

TEST(PictureDeathTest, MissingPictureEndsWithStatusZero) {
  // The threadsafe style runs the death test in a freshly started child process. EXPECT_EXIT then
  // needs exit status 0 and stderr matching the error text.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(show_picture(nullptr, "no/such/picture.png"), ::testing::ExitedWithCode(0), "Error loading no/such/picture.png: ");
}

TEST_F(Draw, AbsentSheetIsSkipped) {
  // A null screen or a null sheet makes each call draw nothing; the grey pixel shows nothing was
  // drawn.
  blit_placed(screen, nullptr, 3, 0, 10, 10);
  blit_placed(nullptr, sheet, 3, 0, 10, 10);
  draw_sweeper(screen, nullptr);
  EXPECT_TRUE(blank(10, 10));
}

// ---- garden ----

class Garden_ : public Draw {
 protected:
  // Flowers stand every column_width pixels, with x wrapped into int16. Each flower gets its own
  // head sprite and the shared STEM. The bed gets one extra zeroed entry.
  void plant(int16_t column_width) {
    Garden.column_width = column_width;
    Garden.backdrop_sprite = BACKDROP;
    flower_count = FLOWERS;
    Flowerbed = new Flower[FLOWERS + 1]{};
    for (int i = 0; i < FLOWERS; ++i)
      Flowerbed[i] = {wrap16(i * column_width), 60, 0, static_cast<int16_t>(FIRST_HEAD + i), STEM, 0, 0, 0};
  }
};

// Each flower owns a strip column_width wide, so screen x shows flower (Vport.x + x) / 64 at
// column (Vport.x + x) % 64. With Vport.x 100, x 27 gives 127, flower 1 column 63; x 28 gives 128,
// flower 2 column 0. Eight flowers span 512, so Vport.x 384 with x 128 is flower 0 again. Heads
// and stems use frame flower % 2.
TEST_F(Garden_, Strips) {
  plant(64);
  struct Case {
    int16_t vport_x;
    int x, flower, col;
  } cases[] = {
      {0, 0, 0, 0},    {0, 69, 1, 5},   {0, 128, 2, 0}, {0, 255, 3, 63}, {0, 266, 4, 10}, {0, 319, 4, 63},
      {100, 0, 1, 36}, {100, 27, 1, 63}, {100, 28, 2, 0}, {100, 92, 3, 0}, {100, 284, 6, 0}, {100, 319, 6, 35},
      {384, 128, 0, 0}, {384, 200, 1, 8},  // the flowerbed repeats from its first flower
  };
  for (const Case& c : cases) {
    SDL_FillRect(screen, nullptr, BACKGROUND);
    Vport.x = c.vport_x;
    draw_garden(screen, sheet);
    SCOPED_TRACE(testing::Message() << "Vport.x " << c.vport_x << " screen x " << c.x);
    expect_piece(c.x, 10, BACKDROP, c.col);
    expect_piece(c.x, 70, FIRST_HEAD + c.flower, c.col, c.flower % 2);
    expect_piece(c.x, 100, STEM, c.col, c.flower % 2);
    // Row 239 is 159 rows below the stem start at 80. 159 = 6 * 25 + 9, so with STEM 25 rows tall
    // the pixel shows row 9 of a tile.
    EXPECT_EQ(at(c.x, 100).row(), 20);  // stem tiles start under the head, at row 80
    EXPECT_EQ(at(c.x, 239).row(), 9);
  }
}

TEST_F(Garden_, NarrowLastStripCoversTheRightEdge) {
  // With strips 100 wide, screen x 319 is flower 3 at column 19, so only 20 columns of that strip
  // show. Flower 3 is odd, so its head uses frame 1.
  plant(100);
  draw_garden(screen, sheet);
  expect_piece(319, 10, BACKDROP, 19);
  expect_piece(319, 70, FIRST_HEAD + 3, 19, 1);
}

// ---- bee ----

TEST_F(Draw, WingCyclesAndResets) {
  // A flying bee adds 20 to wing from 130 to 200. 210 and anything below 130 go to 150. A caught
  // bee keeps 190, and a dying one stays at 0.
  struct Case {
    int16_t state, before, after;
  } cases[] = {{BUG_FLYING, 0, 150},  {BUG_FLYING, 130, 150}, {BUG_FLYING, 190, 210}, {BUG_FLYING, 200, 220},
               {BUG_FLYING, 210, 150}, {BUG_FLYING, 129, 150}, {BUG_CAUGHT, 190, 190}, {BUG_DYING, 0, 0}};
  Bug.x = 100;
  Bug.y = 120;
  for (const Case& c : cases) {
    Bug.state = c.state;
    Bug.wing = c.before;
    draw_bee(screen, sheet);
    EXPECT_EQ(Bug.wing, c.after) << "state " << c.state << " wing " << c.before;
  }
}

TEST_F(Draw, MoodFrameTogglesOnlyUnderAnOverlay) {
  struct Case {
    int16_t mood, before, after;
  } cases[] = {{2, 0, 1}, {2, 1, 0}, {11, 7, 0}, {13, 0, 1}, {0, 0, 0}, {0, 1, 1}, {3, 1, 1}};
  for (const Case& c : cases) {
    Bug.mood = c.mood;
    Bug.mood_frame = c.before;
    draw_bee(screen, sheet);
    EXPECT_EQ(Bug.mood_frame, c.after) << "mood " << c.mood;
  }
}

TEST_F(Draw, DyingAndHeldForceTheirMood) {
  // Dying forces mood 15 and holding forces mood 14. With the bee at (100, 120) the overlay at
  // (133, 91) is sprite 15 or 16 in frame 1.
  struct Case {
    int16_t state, mood, overlay;
  } cases[] = {{BUG_DYING, 15, 15}, {BUG_HELD, 14, 16}};
  Bug.x = 100;
  Bug.y = 120;
  for (const Case& c : cases) {
    SDL_FillRect(screen, nullptr, BACKGROUND);
    Bug.state = c.state;
    Bug.mood = 2;
    Bug.mood_frame = 0;
    draw_bee(screen, sheet);
    EXPECT_EQ(Bug.mood, c.mood);
    expect_piece(133, 91, c.overlay, 0, 1);
  }
}

TEST_F(Draw, TongueOnlyWhileSippingWithReach) {
  Bug.x = 100;
  Bug.y = 120;
  Bug.state = BUG_SIPPING;
  // With reach 30 and the bee at y 120, the tongue's black outlines run to row 149 while the green
  // middle reaches row 150. The tip sprite 32 sits at 120 + 30. With reach 0 nothing is drawn.
  for (int16_t reach : std::initializer_list<int16_t>{30, 0}) {
    SDL_FillRect(screen, nullptr, BACKGROUND);
    Bug.reach = reach;
    draw_bee(screen, sheet);
    SCOPED_TRACE(testing::Message() << "reach " << reach);
    if (reach == 0) {
      EXPECT_TRUE(blank(152, 140));
      EXPECT_TRUE(blank(144, 120));
      continue;
    }
    EXPECT_EQ(at(151, 140), rgb(0x000000FF));
    EXPECT_EQ(at(152, 140), rgb(0x13C113FF));
    EXPECT_EQ(at(153, 149), rgb(0x000000FF));
    EXPECT_TRUE(blank(153, 150));      // the outlines stop one row short of the green middle
    EXPECT_EQ(at(152, 150), rgb(0x13C113FF));
    expect_piece(144, 150, 32, 0);  // the tip hangs at the end of the reach
  }
}

TEST_F(Draw, CarrierEnclosesTheBee) {
  Bug.x = 100;
  Bug.y = 120;
  // The wing goes from 130 to exactly 150, one step, which shows the bee was drawn once. Sprite 17
  // is 30 wide: drawn plainly from 48, then mirrored across 94 to 123, which is why column 29
  // shows at 94 and column 0 at 123.
  Bug.wing = 130;
  draw_blown_away(screen, sheet);
  EXPECT_EQ(Bug.wing, 150);        // the bee itself was drawn once
  expect_piece(48, 77, 17, 0);     // the half behind the bee
  expect_piece(123, 80, 17, 0);    // the mirrored half in front
  expect_piece(94, 80, 17, 29);
  expect_piece(22, 45, 18, 0);
}

TEST_F(Draw, FadeWhitensTheWholeScreen) {
  // Starting from black makes the fade visible: every checked pixel must reach at least 0xF0 and
  // stay an equal grey.
  SDL_FillRect(screen, nullptr, 0);
  fade_to_white(screen);
  for (auto [x, y] : {std::pair{0, 0}, {319, 239}, {160, 120}}) {
    const Px p = at(x, y);
    EXPECT_GE(p.r, 0xF0);
    EXPECT_EQ(p.r, p.g);
    EXPECT_EQ(p.g, p.b);
  }
}

TEST_F(Draw, BurstAtFirstAndLastCount) {
  constexpr Uint32 GREEN = 0x13C113FF, BLACK = 0x000000FF;
  // Count 0 gives a one-pixel drop inside a black cross, plus three discs. Each radius is pinned
  // by a pixel drawn just inside it and a blank one just outside: 91 is 96 - 5 and is drawn, while
  // 90 is not.
  draw_burst(screen, 100, 50, 0, GREEN, 1);
  EXPECT_EQ(at(100, 50), rgb(GREEN));  // the drop is one pixel at the impact point
  for (auto [x, y] : {std::pair{99, 50}, {101, 50}, {100, 49}, {100, 51}}) EXPECT_EQ(at(x, y), rgb(BLACK)) << x << "," << y;
  // the cloud: radius 5 around (96, 46), 10 around (100, 54), 6 around (103, 47)
  for (auto [x, y] : {std::pair{91, 46}, {100, 64}, {109, 47}}) EXPECT_EQ(at(x, y), rgb(GREEN)) << x << "," << y;
  for (auto [x, y] : {std::pair{90, 46}, {100, 65}, {110, 47}}) EXPECT_TRUE(blank(x, y)) << x << "," << y;

  SDL_FillRect(screen, nullptr, BACKGROUND);
  // At count 19 each disc is reduced to its centre pixel, and a green line runs down to row 168
  // with one black pixel at 169 below it.
  draw_burst(screen, 100, 50, 19, GREEN, 1);
  for (auto [x, y] : {std::pair{96, 46}, {100, 54}, {103, 47}}) EXPECT_EQ(at(x, y), rgb(GREEN)) << x << "," << y;
  for (auto [x, y] : {std::pair{95, 46}, {97, 46}, {104, 47}, {100, 45}}) EXPECT_TRUE(blank(x, y)) << x << "," << y;
  EXPECT_EQ(at(100, 164), rgb(GREEN));
  EXPECT_EQ(at(100, 168), rgb(GREEN));
  EXPECT_EQ(at(100, 169), rgb(BLACK));
  EXPECT_TRUE(blank(100, 170));
  EXPECT_EQ(at(100, 100), rgb(GREEN));  // inside the cone
}

// ---- spider and web ----

TEST_F(Draw, SpiderLegsMirroredAndSwapped) {
  Vport.x = 1000;
  Spider.x = 1100;
  Spider.y = 100;
  Spider.state = SPIDER_HUNTING;
  struct Case {
    int16_t frame;
    int left, left_x, right, right_w;
  } cases[] = {{0, 29, 80, 30, 14}, {1, 30, 78, 29, 12}};
  for (const Case& c : cases) {
    SDL_FillRect(screen, nullptr, BACKGROUND);
    Spider.frame = c.frame;
    draw_spider(screen, sheet);
    SCOPED_TRACE(testing::Message() << "frame " << c.frame);
    expect_piece(c.left_x, 95, c.left, 0);
    EXPECT_TRUE(blank(c.left_x - 1, 95));
    expect_piece(105, 95, c.right, c.right_w - 1);
    expect_piece(104 + c.right_w, 95, c.right, 0);
    EXPECT_TRUE(blank(105 + c.right_w, 95));
    expect_piece(100, 100, 28, 10);
  }
}

TEST_F(Draw, SpiderAtTheViewEdgeIsNotDrawn) {
  Vport.x = 1000;
  Spider.y = 100;
  // A spider at exactly Vport.x or Vport.x + 320 draws nothing at either screen edge.
  for (int16_t x : std::initializer_list<int16_t>{1000, 1320}) {
    Spider.x = x;
    draw_spider(screen, sheet);
  }
  for (int x : {0, 10, 310, 319}) EXPECT_TRUE(blank(x, 100));
}

TEST_F(Draw, ThreadOnlyWhileGoingHomeFallingOrDropping) {
  Vport.x = 0;
  Spider.x = 100;
  Spider.y = 60;
  struct Case {
    int16_t state;
    bool thread;
  } cases[] = {{SPIDER_GOING_HOME, true}, {SPIDER_FALLING, true}, {SPIDER_DROPPING, true}, {SPIDER_HUNTING, false}, {SPIDER_FALLEN, false}};
  for (const Case& c : cases) {
    SDL_FillRect(screen, nullptr, BACKGROUND);
    Spider.state = c.state;
    draw_spider(screen, sheet);
    EXPECT_EQ(at(100, 30) == rgb(0xFFFFFFFF), c.thread) << "state " << c.state;
    EXPECT_TRUE(blank(100, 25));
  }
}

TEST_F(Draw, WebRingJoinsOnlyIntactStrands) {
  const Px white = rgb(0xFFFFFFFF);
  // After reset_world_records the web draws nothing at all. Changing the hits of entries 1 and 3
  // then brings out the white points, while the positions named below stay blank.
  draw_web(screen, 50, 20);  // the initial web: every strand broken
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x) ASSERT_TRUE(blank(x, y)) << x << "," << y;

  Web[1].hits = 0;
  Web[3].hits = 4;
  draw_web(screen, 50, 20);
  for (auto [x, y] : {std::pair{72, 114}, {82, 113}, {78, 174}, {96, 90}, {99, 127}, {65, 227}, {92, 223}})
    EXPECT_EQ(at(x, y), white) << x << "," << y;
  EXPECT_TRUE(blank(75, 144));  // the hub is not joined straight to strand 4
  EXPECT_TRUE(blank(68, 58));   // strand 1 stays broken
  EXPECT_TRUE(blank(72, 153));  // strand 5's anchor
}

// ---- overlays ----

TEST_F(Draw, LivesRow) {
  const Px green = rgb(0x1BBC1BFF);
  for (int16_t lives : std::initializer_list<int16_t>{5, 0}) {
    SDL_FillRect(screen, nullptr, BACKGROUND);
    Bug.lives = lives;
    draw_lives(screen, sheet);
    expect_piece(10, 210, 33, 0);
    // Sprite 33 marks the row at (10, 210). The green dots at x = 19 + 9 * i on row 223 match the
    // lives exactly, from 0 up to 5 of the 6 places checked.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(at(19 + 9 * i, 223) == green, i < lives) << lives << " lives, dot " << i;
  }
}

TEST_F(Draw, GoalAtTheViewEdge) {
  Vport.x = 1000;
  Goal.y = 100;
  // A goal at Vport.x + 320 is off screen; at + 319 its column 0 fills the last screen column.
  Goal.x = 1320;
  draw_goal(screen, sheet);
  EXPECT_TRUE(blank(319, 100));
  Goal.x = 1319;
  draw_goal(screen, sheet);
  expect_piece(319, 100, 34, 0);
}

TEST_F(Draw, SweeperTrimmedAtTheEdges) {
  struct Case {
    // Sprite 19 is 40 wide and centred on the sweeper. At 320 its column 19 lands on screen x 319,
    // and at 10 its column 10 lands on screen x 0. Piece 31 starts 4 left of the sweeper: from 316
    // it shows column 3 at 319, and from 6 it shows column 0.
    int16_t x;   // Sweeper.x - Vport.x
    int screen_x, col19, col31;
  } cases[] = {{320, 319, 19, 3}, {10, 0, 10, 0}};
  Vport.x = 500;
  Sweeper.y = 100;
  for (const Case& c : cases) {
    SDL_FillRect(screen, nullptr, BACKGROUND);
    // wrap16 keeps the sweeper's x within int16.
    Sweeper.x = wrap16(500 + c.x);
    draw_sweeper(screen, sheet);
    expect_piece(c.screen_x, 95, 19, c.col19);
    expect_piece(c.x == 320 ? 319 : 6, 115, 31, c.x == 320 ? c.col31 : 0);
    EXPECT_EQ(at(c.x == 320 ? 319 : 6, 115).row(), 1);  // the second piece starts 14 rows below the centre
  }
  EXPECT_TRUE(blank(315, 115));
}

// ---- buds ----

class BudLayer : public Draw {
 protected:
  void SetUp() override {
    Draw::SetUp();
    // A garden height of 200 is the ground line the dropper stem test measures against.
    Garden.height = 200;
  }
  void TearDown() override {
    delete[] Buds;
    Buds = nullptr;
    bud_count = 0;
    Draw::TearDown();
  }
  // Copies the buds into a new array with one extra zeroed entry.
  void make_buds(std::initializer_list<Bud> buds) {
    bud_count = static_cast<int16_t>(buds.size());
    Buds = new Bud[buds.size() + 1]{};
    int i = 0;
    for (const Bud& b : buds) Buds[i++] = b;
  }
  // start_x is set equal to x and burst to 20; y defaults to 100.
  static Bud bud(int16_t kind, int16_t x, int16_t y = 100) {
    Bud b{};
    b.kind = kind;
    b.x = b.start_x = x;
    b.y = y;
    b.burst = 20;
    return b;
  }
};

// The result is the index of the last spider home in view and 0 when there is none, so a home at
// index 0 reads the same as no home. The home at x 900 lies past the 320-wide screen, so in the
// third case index 1 wins.
TEST_F(BudLayer, ReturnsTheLastSpiderHomeInView) {
  struct Case {
    std::vector<Bud> buds;
    int16_t expected;
  } cases[] = {
      {{bud(BUD_SPIDER_HOME, 100), bud(BUD_SHOOTER, 200)}, 0},
      {{bud(BUD_SHOOTER, 50), bud(BUD_SPIDER_HOME, 100), bud(BUD_SPIDER_HOME, 250)}, 2},
      {{bud(BUD_SHOOTER, 50), bud(BUD_SPIDER_HOME, 100), bud(BUD_SPIDER_HOME, 900)}, 1},
      {{bud(BUD_SHOOTER, 50)}, 0},
  };
  for (const Case& c : cases) {
    delete[] Buds;
    bud_count = static_cast<int16_t>(c.buds.size());
    Buds = new Bud[c.buds.size() + 1]{};
    std::copy(c.buds.begin(), c.buds.end(), Buds);
    EXPECT_EQ(draw_buds(screen, sheet), c.expected);
  }
}

TEST_F(BudLayer, PollenMarkerOrValueLabel) {
  SDL_Surface* saved_font = font_picture;
  // An all-white font picture makes any drawn label read as white; the saved font is put back at
  // the end.
  font_picture = SDL_CreateRGBSurface(SDL_SWSURFACE, 512, 256, 24, 0xFF0000, 0xFF00, 0xFF, 0);
  SDL_FillRect(font_picture, nullptr, 0xFFFFFF);
  struct Case {
    int16_t value, pollen, timer;
    bool marker, label;
  } cases[] = {{25, 25, 0, true, false}, {25, 0, 5, false, true}, {25, 0, 0, false, false}, {0, 0, 0, false, false}};
  for (const Case& c : cases) {
    SDL_FillRect(screen, nullptr, BACKGROUND);
    Bud b = bud(BUD_POLLEN_25, 100);
    b.value = c.value;
    b.pollen = c.pollen;
    b.timer = c.timer;
    make_buds({b});
    draw_buds(screen, sheet);
    EXPECT_EQ(at(96, 96) == rgb(0xEBCD0BFF), c.marker) << "pollen " << c.pollen << " timer " << c.timer;
    EXPECT_EQ(at(91, 90) == rgb(0xFFFFFFFF), c.label) << "pollen " << c.pollen << " timer " << c.timer;
    delete[] Buds;
    Buds = nullptr;
  }
  SDL_FreeSurface(font_picture);
  font_picture = saved_font;
}

TEST_F(BudLayer, StraightStalkBand) {
  constexpr Uint32 COLOUR = 0x0B6806FF;
  // A stalk 4 wide from x 100 fills columns 100 to 103 with black outlines at 99 and 104, from row
  // 50 down to the screen's bottom row, 239.
  draw_stalk(screen, 100, 50, 100, 240, 4, 0, COLOUR);
  for (int y : {50, 150, 239}) {
    EXPECT_TRUE(blank(98, y));
    EXPECT_EQ(at(99, y), rgb(0x000000FF));
    for (int x = 100; x < 104; ++x) EXPECT_EQ(at(x, y), rgb(COLOUR)) << x << "," << y;
    EXPECT_EQ(at(104, y), rgb(0x000000FF));
    EXPECT_TRUE(blank(105, y));
  }
}

TEST_F(BudLayer, ZigzagStrokes) {
  // The taller 300-row screen keeps strokes that pass row 240, so the end of the zigzag can be
  // checked.
  SDL_Surface* tall = make_screen(300);
  const Px c = rgb(0xFF0000FF);
  draw_zigzag(tall, 100, 100, 240, 0xFF0000FF, 10, 10);
  for (auto [x, y] : {std::pair{100, 100}, {95, 105}, {100, 110}, {105, 115}, {95, 125}, {105, 235}, {100, 240}, {95, 245}})
    EXPECT_EQ(at(tall, x, y), c) << x << "," << y;
  EXPECT_NE(at(tall, 100, 255), c);  // no stroke after the first turn at or past 235
  EXPECT_NE(at(tall, 105, 105), c);
  SDL_FillRect(tall, nullptr, BACKGROUND);
  // With the end at 250 the turn at 245 is still drawn, but nothing continues to (100, 250).
  draw_zigzag(tall, 100, 100, 250, 0xFF0000FF, 10, 10);  // the turn at 245 reaches the end exactly
  EXPECT_EQ(at(tall, 95, 245), c);
  EXPECT_NE(at(tall, 100, 250), c);
  SDL_FreeSurface(tall);
}

TEST_F(BudLayer, SnapperShowsItsSecondFrameOnlyWhenReleased) {
  Bud released = bud(BUD_SNAPPER, 60, 50);
  // Mode 10 shows frame 1 and mode 3 shows frame 0; both show column 10 at their own x.
  released.mode = 10;
  Bud closed = bud(BUD_SNAPPER, 160, 50);
  closed.mode = 3;
  make_buds({released, closed});
  draw_buds(screen, sheet);
  expect_piece(60, 50, BUD_SNAPPER, 10, 1);
  expect_piece(160, 50, BUD_SNAPPER, 10, 0);
}

TEST_F(BudLayer, DropperStemTilesReachTheGroundLine) {
  struct Case {
    int16_t top;
    int tiles;
  } cases[] = {{90, 10}, {188, 1}, {200, 0}, {201, 0}};  // ground line at 200, tiles 12 tall
  for (const Case& c : cases) {
    SDL_FillRect(screen, nullptr, BACKGROUND);
    make_buds({bud(BUD_DROPPER, 250, wrap16(c.top + 10))});
    draw_buds(screen, sheet);
    SCOPED_TRACE(testing::Message() << "picture top " << c.top);
    for (int k = 0; k < c.tiles; ++k) {
      expect_piece(260, c.top + 12 * k, BUD_DROPPER_STEM, 5);  // right of the centre
      EXPECT_EQ(at(260, c.top + 12 * k).row(), 0);
    }
    EXPECT_TRUE(blank(260, c.top + 12 * c.tiles));
    delete[] Buds;
    Buds = nullptr;
  }
}

}  // namespace
