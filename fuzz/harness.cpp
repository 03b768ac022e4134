/*
 * Prepares the shared ground for the fuzz targets and drives their play. enter_scratch_game must
 * come first: it copies the game's bmp and wav into a temporary directory, works from there and
 * starts SDL on dummy drivers. open_screen makes the 24-bit screen and loads the sheets and font.
 * fresh_world resets content and the world to a fixed start. play then runs passes whose buttons
 * come from a Dice seeded with hash of the input.
 */
#include "harness.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/content.h"
#include "draw/draw.h"
#include "platform/platform.h"
#include "shell/loop_steps.h"
#include "shell/shell.h"
#include "world/random.h"
#include "world/world.h"

namespace fs = std::filesystem;

namespace fuzz {

namespace {

fs::path game_dir;
// Empty until the first enter_scratch_game, which uses it as its already-done mark.
fs::path scratch;

void remove_scratch() {
  std::error_code ignored;
  // The error_code overload keeps the exit-time cleanup from throwing.
  if (!scratch.empty()) fs::remove_all(scratch, ignored);
}

[[noreturn]] void give_up(const std::string& why) {
  std::fprintf(stderr, "fuzz harness: %s\n", why.c_str());
  std::abort();
}

}  // namespace

void enter_scratch_game() {
  // Only the first call sets up; later runs in the same process reuse the directory and SDL.
  if (!scratch.empty()) return;
  const char* from = std::getenv("BUZZ_GAME_DIR");
  if (!from || !fs::is_directory(fs::path(from) / "bmp"))
    give_up("set BUZZ_GAME_DIR to a generated game directory (one holding bmp/ and wav/)");
  game_dir = fs::absolute(from);
  std::string tmpl = (fs::temp_directory_path() / "buzz-fuzz-XXXXXX").string();
  // mkdtemp fills in the X's in place, hence the writable buffer.
  if (!mkdtemp(tmpl.data())) give_up("cannot make a scratch directory");
  scratch = tmpl;
  std::atexit(remove_scratch);
  // Copies, not links: a target writes over these files.
  for (const char* sub : {"bmp", "wav"})
    fs::copy(game_dir / sub, scratch / sub, fs::copy_options::recursive);
  // Relative paths such as "bmp/garden.elf" now resolve inside the scratch copy.
  fs::current_path(scratch);
  // Set before SDL_Init so SDL picks up the dummy drivers.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) < 0) give_up(SDL_GetError());
  // Input reaches the readers exactly as the targets push it.
  platform_set_passthrough(true);
}

void write_file(const char* path, const uint8_t* data, size_t size) {
  // The old file is removed so open creates a new one with mode 0600.
  unlink(path);
  const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) give_up(std::string("cannot write ") + path);
  // Loops over partial writes, and a zero or failed write aborts. Zero-size input leaves an empty
  // file.
  for (size_t done = 0; done < size;) {
    const ssize_t n = write(fd, data + done, size - done);
    if (n <= 0) give_up(std::string("short write to ") + path);
    done += static_cast<size_t>(n);
  }
  close(fd);
}

void restore_file(const char* path) {
  // Puts the game directory's copy back over whatever write_file left.
  fs::copy_file(game_dir / path, scratch / path, fs::copy_options::overwrite_existing);
}

void open_screen() {
  if (screen) return;
  // 24 bits per pixel gives the 3-byte screen that the game's blits expect.
  screen = SDL_SetVideoMode(320, 240, 24, 0);
  if (!screen) give_up(SDL_GetError());
  sprite_sheet = IMG_Load("bmp/hummy.png");
  booty_sheet = IMG_Load("bmp/booty.png");
  load_font();
}

void fresh_world() {
  reset_world_records();
  free_content();
  Options = {0, 1, 0, 2};  // no mixer: every effect is dropped
  effect_sink = nullptr;
  load_sprite_file();
  load_garden_file();
  build_buds();
  clear_stingers();
  clear_plant_shots();
  Bug.x = 160;
  Bug.y = 80;
  Bug.lives = 5;
  // A fixed seed makes each run start alike, so only the input varies.
  seed_random(1);
  volume_step = 0;
  SDL_Event e;
  // Drains events still queued from the previous run.
  while (SDL_PollEvent(&e)) {
  }
}

uint32_t hash(const uint8_t* data, size_t size) {
  // 32-bit FNV-1a; empty input yields the offset basis 2166136261.
  uint32_t h = 2166136261u;
  for (size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 16777619u;
  return h;
}

namespace {

// Buttons a player uses in play: the stick, the four actions and, rarely, SELECT.
void push_button(uint8_t button, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
  e.jbutton.type = e.type;
  e.jbutton.button = button;
  e.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
  SDL_PushEvent(&e);
}

void random_input(Dice& dice) {
  // A roll under 4 sends nothing. Under 12, the button is dice.below(8); otherwise it is BTN_A
  // plus dice.below(4). A 1-in-200 draw turns the button into SELECT, and a second draw picks
  // press or release.
  const int roll = dice.below(16);
  if (roll < 4) return;
  uint8_t button = static_cast<uint8_t>(roll < 12 ? dice.below(8) : static_cast<int>(BTN_A) + dice.below(4));
  if (dice.below(200) == 0) button = BTN_SELECT;
  push_button(button, dice.below(3) != 0);
}

// The player's choice where a menu would come up.
void take_menu(Dice& dice) {
  // In the results state the main menu is drawn; the result is recorded and the score cleared
  // before the choice.
  draw_scene(GameState == STATE_RESULTS ? static_cast<int16_t>(STATE_MAIN_MENU) : GameState);
  if (GameState == STATE_RESULTS) {
    record_result();
    Bug.score = 0;
  }
  const int choice = dice.below(8);
  // Choice 0 after a finished garden remixes before the fresh start below.
  if (choice == 0 && garden_done) spring_mix();
  // Choice 0 or 1, or a zero score, starts afresh. Otherwise the bee and spider are reset only
  // when no lives remain, and play resumes as it stands.
  if (choice <= 1 || Bug.score == 0) {
    start_fresh_garden();  // FRESH GARDEN, without touching the mixer
  } else if (Bug.lives == 0) {
    // CONTINUE
    respawn_bee();
    reset_spider();
  }
  GameState = STATE_PLAY;
}

void timed_pass(Dice& dice) {
  const int16_t state = GameState;
  // The clock stands still during the homecoming.
  if (state != STATE_HOMECOMING) ++Clock;
  if (state == STATE_PLAY) {
    // While steering, speed rises by 4 each pass while it is at most 9: 0, 4, 8, 12, then it holds
    // at 12.
    if (!steering) speed = 0;
    else if (speed <= 9) speed = wrap16(speed + 4);
  }
  // Buttons are fed and read only in play and trapped states.
  if (state == STATE_PLAY || state == STATE_TRAPPED) {
    random_input(dice);
    read_play_input();
  }
  if (state == STATE_HOMECOMING) fly_home();
  else update_world();
  // The scene is drawn for the state the pass began in, even if the update changed it.
  draw_scene(state);
  draw_heads_up(state == STATE_PLAY);
}

bool timed(int16_t state) {
  return state == STATE_PLAY || state == STATE_TRAPPED || state == STATE_HOMECOMING ||
         state == STATE_OUT_OF_LIVES || state == STATE_BLOWN_AWAY;
}

}  // namespace

// Each pass looks at the state afresh, so a pass that ends play makes the next one a menu choice.
void play(Dice& dice, int passes) {
  for (int i = 0; i < passes; ++i) {
    if (timed(GameState)) timed_pass(dice);
    else take_menu(dice);
  }
}

}  // namespace fuzz
