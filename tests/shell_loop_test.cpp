// The frame loop's steps: what the menu results do, the option labels, the
// clock line and the passes of the time-advancing states.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "content/content.h"
#include "platform/platform.h"
#include "shell/loop_steps.h"
#include "platform/pacing.h"
#include "draw/draw.h"
#include "shell/shell.h"
#include "tests/support/test_screen.h"
#include "world/random.h"
#include "world/world.h"

namespace {

void write_file(const std::string& path, const std::string& text) {
  FILE* f = std::fopen(path.c_str(), "w");
  ASSERT_NE(f, nullptr) << path;
  std::fputs(text.c_str(), f);
  std::fclose(f);
}

// A small garden of sixteen flowers with a few pollen buds and the spider's
// home at the far end; every sprite but the stem is an 8 by 8 square.
void write_small_garden() {
  std::string sprites = "#:35\n";
  for (int i = 0; i <= 34; ++i) {
    // buds stand one stem width apart, so the stem spans a column
    sprites += i == 2 ? "s:0,0,0,0,0,2,0\nq:0,0,80,8\nq:0,8,80,8\n" : "s:-6,0,6,0,0,2,0\nq:0,0,8,8\nq:8,0,8,8\n";
  }
  write_file("bmp/hummy.elf", sprites);
  std::string garden = "#:1280,240,16,0,0\n";
  for (int i = 0; i < 16; ++i) {
    const int bud = i == 14 ? BUD_SPIDER_HOME : (i % 3 == 1 ? BUD_POLLEN_25 : 0);
    garden += "g:3,0,1,2," + std::to_string(bud) + ",2\n";
  }
  write_file("bmp/garden.elf", garden);
}

class ShellLoop : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(chdir(BUZZ_GAME_DIR), 0);
    ASSERT_NE(open_test_screen(), nullptr);
    platform_set_passthrough(true);
    static char labels[OPTION_COUNT][OPTION_LABEL_SIZE];
    for (int i = 0; i < OPTION_COUNT; ++i) option_labels[i] = labels[i];
    load_font();
    // The garden, and the saves of the garden menu, live in a scratch directory.
    char scratch[] = "/tmp/buzz_shell_loop_XXXXXX";
    ASSERT_NE(mkdtemp(scratch), nullptr);
    ASSERT_EQ(chdir(scratch), 0);
    ASSERT_EQ(mkdir("bmp", 0755), 0);
    write_small_garden();
    load_sprite_file();
    load_garden_file();
    build_buds();
    seed_random(7);
  }
  void SetUp() override {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    Options = {1, 1, 1, 2};
    garden_menu_cursor = 0;
    options_menu_cursor = 0;
  }
};

struct LabelCase {
  int16_t music, noise, track, rules;
  const char* want[OPTION_COUNT];
};

// The rules' item shows the rules in play; the others what choosing does.
TEST_F(ShellLoop, OptionLabelsNameWhatChoosingDoes) {
  const LabelCase cases[] = {
      {0, 1, 2, RULES_ORIGINAL, {"TURN MUSIC ON", "TURN NOISE OFF", "TRACK 0", "RULES ORIGINAL"}},
      {1, 0, 5, RULES_GENTLE, {"TURN MUSIC OFF", "TURN NOISE ON", "TRACK 3", "RULES GENTLE"}},
      {2, -1, 0, RULES_ORIGINAL, {"TURN MUSIC OFF", "TURN NOISE OFF", "TRACK -2", "RULES ORIGINAL"}},
  };
  for (const LabelCase& c : cases) {
    Options.music_on = c.music;
    Options.noise_on = c.noise;
    Options.track = c.track;
    Rules = c.rules;
    write_option_labels();
    for (int i = 0; i < OPTION_COUNT; ++i) EXPECT_STREQ(option_labels[i], c.want[i]);
  }
  Rules = RULES_ORIGINAL;
}

struct OptionCase {
  const char* name;
  int16_t music, noise;
  int16_t result;
  int16_t want_music, want_noise, want_cursor, want_state;
};

TEST_F(ShellLoop, OptionsMenuResults) {
  const OptionCase cases[] = {
      {"music off", 1, 1, 0, 0, 1, 0, STATE_PLAY},
      {"music on", 0, 1, 0, 1, 1, 0, STATE_PLAY},
      {"odd music value turns it off", 2, 1, 0, 0, 1, 0, STATE_PLAY},
      {"noise off", 1, 1, 1, 1, 0, 1, STATE_PLAY},
      {"odd noise value turns it off", 1, -3, 1, 1, 0, 1, STATE_PLAY},
      {"escape keeps the cursor", 1, 1, 4, 1, 1, 2, STATE_MAIN_MENU},
  };
  for (const OptionCase& c : cases) {
    SCOPED_TRACE(c.name);
    Options.music_on = c.music;
    Options.noise_on = c.noise;
    options_menu_cursor = 2;
    GameState = STATE_PLAY;  // START pressed inside the menu survives a choice
    act_on_options_menu(c.result);
    EXPECT_EQ(Options.music_on, c.want_music);
    EXPECT_EQ(Options.noise_on, c.want_noise);
    EXPECT_EQ(options_menu_cursor, c.want_cursor);
    EXPECT_EQ(GameState, c.want_state);
  }
}

TEST_F(ShellLoop, MainMenuResults) {
  struct Case {
    int16_t count, result, want;
  };
  const Case cases[] = {
      {4, 0, STATE_GARDEN_MENU}, {4, 1, STATE_GARDEN_MENU}, {4, 2, STATE_GUIDE}, {4, 3, STATE_OPTIONS},
      {4, 5, STATE_QUIT},        {3, 0, STATE_GARDEN_MENU}, {3, 1, STATE_GUIDE},  {3, 2, STATE_OPTIONS},
      {3, 4, STATE_QUIT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " items, result " << c.result);
    GameState = STATE_PLAY;
    act_on_main_menu(c.result, c.count);
    EXPECT_EQ(GameState, c.want);
  }
}

TEST_F(ShellLoop, FreshGardenStartsPlayFromTheBeginning) {
  Clock = 5000;
  Vport.x = 900;
  Bug = BugRecord{};
  Bug.score = 70;
  Bug.percent = 40;
  Bug.mood = 3;
  Bug.dir = DIR_UP;
  Bug.state = BUG_DYING;
  Bug.timer = 9;
  Bug.lives = 0;
  Bug.level = 4;
  Bug.x = 3000;
  GameState = STATE_MAIN_MENU;
  act_on_garden_menu(0);
  EXPECT_EQ(GameState, STATE_PLAY);
  EXPECT_EQ(garden_menu_cursor, 3);
  EXPECT_EQ(Clock, 0u);
  EXPECT_EQ(Vport.x, 0);
  EXPECT_EQ(Bug.score, 0);
  EXPECT_EQ(Bug.percent, 0);
  EXPECT_EQ(Bug.dir, 0);
  EXPECT_EQ(Bug.lives, 5);
  EXPECT_EQ(Bug.level, 1);
  EXPECT_EQ(Bug.x, 160);
  EXPECT_EQ(Bug.y, 80);
}

TEST_F(ShellLoop, ContinueRespawnsOnlyAfterADeath) {
  struct Case {
    int16_t lives, want_lives;
  };
  for (const Case c : {Case{0, 5}, Case{2, 2}}) {
    Bug = BugRecord{};
    Bug.x = 160;
    Bug.y = 80;
    Bug.score = 10;
    Bug.lives = c.lives;
    Clock = 77;
    GameState = STATE_GARDEN_MENU;
    act_on_garden_menu(3);
    EXPECT_EQ(GameState, STATE_PLAY);
    EXPECT_EQ(Bug.lives, c.want_lives);
    EXPECT_EQ(Bug.score, 10);
    EXPECT_EQ(Clock, 77u);
    EXPECT_EQ(garden_menu_cursor, 3);
  }
}

// Load and save stay in the garden menu even when START was pressed inside
// it; escape leaves the cursor where it was.
TEST_F(ShellLoop, GardenMenuStaysOrLeaves) {
  struct Case {
    int16_t result, want_state, want_cursor;
  };
  const Case cases[] = {{2, STATE_GARDEN_MENU, 3}, {1, STATE_GARDEN_MENU, 3}, {4, STATE_MAIN_MENU, 0}, {5, STATE_MAIN_MENU, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    garden_menu_cursor = 0;
    GameState = STATE_PLAY;
    act_on_garden_menu(c.result);
    EXPECT_EQ(GameState, c.want_state);
    EXPECT_EQ(garden_menu_cursor, c.want_cursor);
  }
}

// A loaded garden continued with lives left must still fly home to the hive
// at the garden's far end, not to wherever the goal last was.
TEST_F(ShellLoop, LoadedGardenHasItsGoal) {
  save_garden();
  Goal = GoalPoint{0, 0};
  act_on_garden_menu(1);
  EXPECT_EQ(Goal.x, Garden.width - sprite_frame(34).w);
  EXPECT_EQ(Goal.y, 240 - sprite_frame(34).h);
}

// The legend bar of the garden menu as drawn now.
std::string garden_menu_bar() {
  draw_menu(screen, garden_menu_items, 0, 3);
  const auto* p = static_cast<const char*>(screen->pixels);
  return std::string(p + 216 * screen->pitch, p + 230 * screen->pitch);
}

// The bar as it shows this notice.
std::string garden_menu_bar_with(const char* notice) {
  show_menu_notice(notice, 60000);
  return garden_menu_bar();
}

void no_save() { std::filesystem::remove_all("savegame"); }
void a_save() {
  no_save();
  save_garden();
}
void something_else_in_its_place() {
  no_save();
  mkdir("savegame", 0755);
}

// Every SAVE and LOAD answers in the menu the player is looking at, in the
// place and style of the legend, for a while.
TEST_F(ShellLoop, SavesAndLoadsAnswerInTheGardenMenu) {
  struct Case {
    const char* what;
    void (*before)();
    int16_t result;
    const char* notice;
    const char* said;
  };
  const Case cases[] = {
      {"save", no_save, 2, "SAVED", ""},
      {"save over an old one", a_save, 2, "SAVED", ""},
      {"save that fails", something_else_in_its_place, 2, "NOT SAVED",
       "savegame: not saved: not a regular file\n"},
      {"load", a_save, 1, "LOADED", ""},
      {"load with no save", no_save, 1, "NOTHING TO LOAD", ""},
      {"load of a save cut short", [] { a_save(), truncate("savegame", 100); }, 1, "LOADED IN PART", ""},
      {"load that fails", something_else_in_its_place, 1, "NOT LOADED",
       "savegame: not loaded: not a regular file\n"},
  };
  show_menu_notice(nullptr, 0);
  const std::string legend = garden_menu_bar();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.before();
    show_menu_notice(nullptr, 0);
    GameState = STATE_PLAY;  // START pressed inside the menu
    testing::internal::CaptureStderr();
    act_on_garden_menu(c.result);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.said);
    EXPECT_EQ(GameState, STATE_GARDEN_MENU);
    const std::string shown = garden_menu_bar();
    EXPECT_NE(shown, legend);
    EXPECT_EQ(shown, garden_menu_bar_with(c.notice));
  }
  show_menu_notice(nullptr, 0);
  EXPECT_EQ(garden_menu_bar(), legend);
  no_save();
}

// The rules' item toggles the rules, keeps them in the settings file and
// shows their table; a file that cannot be written is told, and the choice
// holds for this game all the same.
TEST_F(ShellLoop, RulesToggleInOptionsAndAreKept) {
  const auto settings = [] {
    std::ifstream in("settings");
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  Rules = RULES_ORIGINAL;
  load_top_ten_of(RULES_ORIGINAL);
  for (int16_t want : {RULES_GENTLE, RULES_ORIGINAL}) {
    GameState = STATE_OPTIONS;
    act_on_options_menu(3);
    EXPECT_EQ(Rules, want);
    EXPECT_EQ(top_ten_rules(), want);
    EXPECT_EQ(settings(), want == RULES_GENTLE ? "rules gentle\n" : "rules original\n");
    EXPECT_EQ(options_menu_cursor, 3);
    EXPECT_EQ(GameState, STATE_OPTIONS);
  }
  std::filesystem::remove("settings");
  ASSERT_EQ(mkdir("settings", 0755), 0);
  show_menu_notice(nullptr, 0);
  const std::string legend = garden_menu_bar();
  testing::internal::CaptureStderr();
  act_on_options_menu(3);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "settings: not saved: not a regular file\n");
  EXPECT_EQ(Rules, RULES_GENTLE);
  EXPECT_EQ(garden_menu_bar(), garden_menu_bar_with("NOT SAVED"));
  show_menu_notice(nullptr, 0);
  std::filesystem::remove("settings");
  Rules = RULES_ORIGINAL;
  load_top_ten_of(RULES_ORIGINAL);
}

// A run that was gentle for any part of its way enters the gentle table,
// even if the rules were turned back before its end.
TEST_F(ShellLoop, AGentleRunEntersTheGentleTable) {
  std::filesystem::remove("topten");
  std::filesystem::remove("topten.gentle");
  load_top_ten_of(RULES_ORIGINAL);
  const std::string original = [] {
    std::ifstream in("topten", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  act_on_garden_menu(0);
  Rules = RULES_GENTLE;
  Bug.timer = 50;
  run_pass();
  Rules = RULES_ORIGINAL;
  Bug.score = 5000;
  if (!std::filesystem::exists("bmp/tentry.png"))
    std::filesystem::create_symlink(std::string(BUZZ_GAME_DIR) + "/bmp/tentry.png", "bmp/tentry.png");
  GameState = STATE_RESULTS;
  std::memcpy(new_entry.name, "SOFT", 5);
  push_joy_button(BTN_A);  // accepts the name at once
  run_pass();
  EXPECT_EQ(GameState, STATE_MAIN_MENU);
  std::ifstream in("topten", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), original);
  load_top_ten_of(RULES_GENTLE);
  EXPECT_STREQ(TopTen[0].name, "SOFT");
  load_top_ten_of(RULES_ORIGINAL);
  EXPECT_STRNE(TopTen[0].name, "SOFT");
}

TEST_F(ShellLoop, ContinueIsOfferedOnlyWithAScore) {
  for (int16_t score : std::initializer_list<int16_t>{0, 1, -1}) {
    Bug.score = score;
    EXPECT_EQ(garden_menu_count(), score == 0 ? 3 : 4);
  }
}

TEST_F(ShellLoop, HeadsUpLine) {
  struct Case {
    uint32_t clock;
    int16_t score;
    bool play;
    const char* want;
  };
  const Case cases[] = {
      {18 * 61, 1234, true, "01:01    1234"},
      {18 * 3725, 7, false, "02:05        7"},  // an hour drops out of the minutes
      {18 * 32768, -1, true, "-6:-8    65535"},   // the seconds have turned negative
  };
  for (const Case& c : cases) {
    Clock = c.clock;
    Bug.score = c.score;
    char line[32];
    format_heads_up(line, sizeof line, c.play);
    EXPECT_STREQ(line, c.want);
  }
}

// The gentle rules put a small mark at the top right of play; the original
// rules' screen stays as it always was.
TEST_F(ShellLoop, GentleRulesAreMarkedInPlay) {
  // The 40 by 14 pixels of the top right corner over a plain sky, with the
  // heads-up line drawn under these rules, or not drawn at all (-1).
  const auto corner = [](int16_t rules) {
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 90, 160, 230));
    if (rules >= 0) {
      Rules = rules;
      draw_heads_up(true);
    }
    const auto* p = static_cast<const char*>(screen->pixels);
    std::string out;
    for (int y = 0; y < 14; ++y) out.append(p + y * screen->pitch + 280 * 3, 40 * 3);
    return out;
  };
  const std::string sky = corner(-1);
  EXPECT_EQ(corner(RULES_ORIGINAL), sky);
  EXPECT_NE(corner(RULES_GENTLE), sky);
  Rules = RULES_ORIGINAL;
}

// The back cover names the gentle table under its last place.
TEST_F(ShellLoop, TheGentleTableIsNamedOnTheBackCover) {
  const auto under_the_table = [](int16_t rules) {
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 250, 240, 220));
    if (rules >= 0) {
      load_top_ten_of(rules);
      draw_top_ten(screen);
    }
    const auto* p = static_cast<const char*>(screen->pixels);
    std::string out;
    for (int y = 133; y < 146; ++y) out.append(p + y * screen->pitch + 100 * 3, 120 * 3);
    return out;
  };
  const std::string plain = under_the_table(-1);
  EXPECT_EQ(under_the_table(RULES_ORIGINAL), plain);
  EXPECT_NE(under_the_table(RULES_GENTLE), plain);
  load_top_ten_of(RULES_ORIGINAL);
}

// Which time-advancing states tick the clock and read the controls.
TEST_F(ShellLoop, TimedPasses) {
  struct Case {
    int16_t state;
    bool ticks, reads;
  };
  const Case cases[] = {{STATE_PLAY, true, true},
                        {STATE_TRAPPED, true, true},
                        {STATE_HOMECOMING, false, false},
                        {STATE_OUT_OF_LIVES, true, false},
                        {STATE_BLOWN_AWAY, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    act_on_garden_menu(0);
    Bug.timer = 50;
    Clock = 100;
    GameState = c.state;
    push_joy_button(BTN_SELECT);
    run_pass();
    EXPECT_EQ(Clock, c.ticks ? 101u : 100u);
    SDL_Event e;
    EXPECT_EQ(SDL_PollEvent(&e) == 1, !c.reads);
    if (c.reads) {
      EXPECT_EQ(GameState, STATE_MAIN_MENU);
    }
  }
}

// Every time-advancing state keeps the 55 ms frame, the trapped one included:
// three passes of a fresh schedule take two whole periods.
TEST_F(ShellLoop, TimedPassesArePaced) {
  for (int16_t state : std::initializer_list<int16_t>{STATE_PLAY, STATE_TRAPPED, STATE_HOMECOMING, STATE_OUT_OF_LIVES, STATE_BLOWN_AWAY}) {
    SCOPED_TRACE(state);
    act_on_garden_menu(0);
    Bug.timer = 50;
    restart_frame_schedule();
    const uint32_t start = SDL_GetTicks();
    for (int pass = 0; pass < 3; ++pass) {
      GameState = state;
      run_pass();
    }
    // SDL sleeps by one clock and counts its ticks by another, so a sleep
    // can end a hair before the millisecond it aimed at: one is allowed.
    // Passes that are not paced at all take a few milliseconds.
    EXPECT_GE(SDL_GetTicks() - start, 2 * 55u - 1);
  }
}

TEST_F(ShellLoop, PlaySpeedRampsFromSteering) {
  act_on_garden_menu(0);
  steering = 1;
  speed = 0;
  for (int16_t want : std::initializer_list<int16_t>{4, 8, 12, 12}) {
    run_pass();
    EXPECT_EQ(speed, want);
  }
  steering = 0;
  run_pass();
  EXPECT_EQ(speed, 0);
}


// A number no state carries (the gaps in the list) must not leave the loop
// spinning without a step: it goes back to the main menu.
TEST_F(ShellLoop, StateWithoutAStepGoesBackToTheMainMenu) {
  for (int16_t state : std::initializer_list<int16_t>{4, 5, 11, 17, 19, -1}) {
    SCOPED_TRACE(state);
    GameState = state;
    run_pass();
    EXPECT_EQ(GameState, STATE_MAIN_MENU);
  }
}

}  // namespace
