// Plays the game by itself and records the run: the replays under
// tests/replays/ are made by this, so they can be made again unattended
// whenever the garden changes (scripts/record-replays).
//
//   buzz_replay_maker RUN FILE [--seed N]     (in a game directory)
//
// RUN is one of: complete, sting, snapper, spider, blown, save-load, and
// gentle-sting and gentle-complete (those runs played by the gentle rules).
//
// It is the real game, started headless with --record, whose input comes
// from here. The menus and waits get taps; play gets a plan of held buttons,
// one entry per pass, found by a beam search over the world itself: from the
// first pass of play the world is copied, a few passes are tried for each
// way of holding the controls, and the most promising copies go on. The
// search knows nothing of the garden beyond what the world records say, so
// it finds its way again through a changed garden.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/replay.h"
#include "shell/run_options.h"
#include "shell/shell.h"
#include "world/random.h"
#include "world/world.h"

namespace {

// ---- the world, copied and put back ----

struct WorldCopy {
  BugRecord bug;
  SpiderRecord spider;
  WebStrand web[WEB_STRANDS];
  std::vector<Bud> buds;
  Shot stingers[STINGER_SLOTS];
  Shot plant_shots[PLANT_SHOT_SLOTS];
  ViewPort vport;
  uint32_t clock;
  int16_t game_state;
  SweeperPoint sweeper;
  GoalPoint goal;
  int16_t high_run, garden_done, speed, steering;
  int16_t safe_ticks;
  HitRecord last_hit;
  RandomState random;
};

WorldCopy take_world() {
  WorldCopy c;
  c.bug = Bug;
  c.spider = Spider;
  std::memcpy(c.web, Web, sizeof Web);
  c.buds.assign(Buds, Buds + bud_count + 1);
  std::memcpy(c.stingers, Stingers, sizeof Stingers);
  std::memcpy(c.plant_shots, PlantShots, sizeof PlantShots);
  c.vport = Vport;
  c.clock = Clock;
  c.game_state = GameState;
  c.sweeper = Sweeper;
  c.goal = Goal;
  c.high_run = high_run;
  c.garden_done = garden_done;
  c.speed = speed;
  c.steering = steering;
  c.safe_ticks = safe_ticks;
  c.last_hit = LastHit;
  c.random = random_state();
  return c;
}

void put_world(const WorldCopy& c) {
  Bug = c.bug;
  Spider = c.spider;
  std::memcpy(Web, c.web, sizeof Web);
  std::copy(c.buds.begin(), c.buds.end(), Buds);
  std::memcpy(Stingers, c.stingers, sizeof Stingers);
  std::memcpy(PlantShots, c.plant_shots, sizeof PlantShots);
  Vport = c.vport;
  Clock = c.clock;
  GameState = c.game_state;
  Sweeper = c.sweeper;
  Goal = c.goal;
  high_run = c.high_run;
  garden_done = c.garden_done;
  speed = c.speed;
  steering = c.steering;
  safe_ticks = c.safe_ticks;
  LastHit = c.last_hit;
  restore_random_state(c.random);
}

// ---- how the controls are held ----

constexpr int NO_BUTTON = -1;
constexpr int STICKS[] = {NO_BUTTON, BTN_RIGHT, BTN_UP_RIGHT, BTN_DOWN_RIGHT, BTN_UP, BTN_DOWN, BTN_LEFT};
constexpr int ACTIONS[] = {NO_BUTTON, BTN_B, BTN_A};

struct Hold {
  int stick = NO_BUTTON;
  int action = NO_BUTTON;
  bool operator==(const Hold&) const = default;
};

SDL_Event button_event(int button, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
  e.jbutton.type = e.type;
  e.jbutton.button = static_cast<uint8_t>(button);
  e.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
  return e;
}

// The events that turn one hold into the next, in the order a player's hands would.
std::vector<SDL_Event> change_hold(const Hold& from, const Hold& to) {
  std::vector<SDL_Event> out;
  if (from.stick != to.stick) {
    if (from.stick != NO_BUTTON) out.push_back(button_event(from.stick, false));
    if (to.stick != NO_BUTTON) out.push_back(button_event(to.stick, true));
  }
  if (from.action != to.action) {
    if (from.action != NO_BUTTON) out.push_back(button_event(from.action, false));
    if (to.action != NO_BUTTON) out.push_back(button_event(to.action, true));
  }
  return out;
}

// ---- one pass of play, as the frame loop runs it, without the drawing ----

bool reads_input(int16_t state) { return state == STATE_PLAY || state == STATE_TRAPPED; }
bool timed(int16_t state) {
  return state == STATE_PLAY || state == STATE_TRAPPED || state == STATE_HOMECOMING ||
         state == STATE_OUT_OF_LIVES || state == STATE_BLOWN_AWAY;
}

// From "the pass has begun, its input not yet read" to the same point of
// the next pass. The frame loop: clock, speed ramp, input, tick.
void sim_pass(const std::vector<SDL_Event>& events) {
  if (reads_input(GameState))
    for (const SDL_Event& e : events) take_play_event(e);
  if (GameState == STATE_HOMECOMING) fly_home();
  else update_world();
  if (!timed(GameState)) return;
  if (GameState != STATE_HOMECOMING) ++Clock;
  if (GameState == STATE_PLAY) {
    if (!steering) speed = 0;
    else if (speed <= 9) speed = wrap16(speed + 4);
  }
}

// ---- what each run is after ----

enum class Run { complete, sting, snapper, spider, blown, save_load };

struct Aim {
  Run run;
  // 1 reached, -1 lost, 0 going on.
  int judge(bool ever_held) const {
    switch (run) {
      case Run::complete:
        if (GameState == STATE_HOMECOMING) return 1;
        return GameState != STATE_PLAY || Bug.lives <= 0 || ever_held ? -1 : 0;
      case Run::sting:
        if (GameState == STATE_OUT_OF_LIVES && !ever_held) return 1;
        return (GameState != STATE_PLAY && GameState != STATE_OUT_OF_LIVES) || ever_held ? -1 : 0;
      case Run::snapper:
        if (GameState == STATE_TRAPPED) return 1;
        return GameState != STATE_PLAY || Bug.lives <= 0 || ever_held ? -1 : 0;
      case Run::spider:
        if (Bug.state == BUG_HELD) return 1;
        return GameState != STATE_PLAY || Bug.lives <= 0 ? -1 : 0;
      case Run::blown:
        if (GameState == STATE_BLOWN_AWAY) return 1;
        return GameState != STATE_PLAY ? -1 : 0;
      case Run::save_load:
        if (Bug.score > 0 && Clock > 120) return 1;
        return GameState != STATE_PLAY || Bug.lives <= 0 ? -1 : 0;
    }
    return -1;
  }
  double worth() const {
    const double x = Bug.x, lives = Bug.lives, score = static_cast<uint16_t>(Bug.score);
    switch (run) {
      case Run::sting: return -4000.0 * lives + x * 0.2;
      case Run::blown: return -Bug.y * 10.0 + x * 0.01;
      case Run::spider: return x + 3000.0 * std::min(lives, 3.0) - std::abs(Bug.y - 120) * 2;
      default: return x + 4000.0 * lives + score * 0.5;
    }
  }
};

struct Branch {
  WorldCopy world;
  std::vector<Hold> holds;  // one per pass from the search's start
  bool ever_held = false;
  double worth = 0;
};

constexpr int SEGMENT = 4;          // passes each way of holding is tried for
// Branches kept after each segment: a narrow beam first; a harder garden gets wider ones.
constexpr size_t BEAMS[] = {24, 80, 240};
constexpr int LONGEST_RUN = 12000;  // passes: past this no garden is being finished

// The holds from the world as it is now (a pass begun, its input unread)
// until the goal; empty when none was found.
// `first` are events the first pass takes before any of the plan's.
std::vector<Hold> search(const Aim& goal, const std::vector<SDL_Event>& first, size_t width) {
  const EffectSink sink = effect_sink;
  effect_sink = nullptr;
  const WorldCopy start = take_world();
  std::vector<Branch> beam{Branch{start, {}, false, 0}};
  std::vector<Hold> found;
  for (int pass = 0; pass < LONGEST_RUN && !beam.empty() && found.empty(); pass += SEGMENT) {
    std::vector<Branch> next;
    for (const Branch& b : beam) {
      for (int stick : STICKS) {
        for (int action : ACTIONS) {
          const Hold hold{stick, action};
          put_world(b.world);
          Branch n{WorldCopy{}, b.holds, b.ever_held, 0};
          Hold before = n.holds.empty() ? Hold{} : n.holds.back();
          int verdict = 0;
          for (int i = 0; i < SEGMENT && verdict == 0; ++i) {
            std::vector<SDL_Event> events = n.holds.empty() ? first : std::vector<SDL_Event>{};
            for (const SDL_Event& e : change_hold(before, hold)) events.push_back(e);
            sim_pass(events);
            before = hold;
            n.holds.push_back(hold);
            n.ever_held = n.ever_held || Bug.state == BUG_HELD;
            verdict = goal.judge(n.ever_held);
          }
          if (verdict < 0) continue;
          if (verdict > 0) {
            found = n.holds;
            break;
          }
          n.worth = goal.worth();
          n.world = take_world();
          next.push_back(std::move(n));
        }
        if (!found.empty()) break;
      }
      if (!found.empty()) break;
    }
    std::sort(next.begin(), next.end(), [](const Branch& a, const Branch& b) { return a.worth > b.worth; });
    // Keep branches that differ: two with the bee in the same place add nothing.
    beam.clear();
    for (Branch& b : next) {
      const bool same = std::any_of(beam.begin(), beam.end(), [&](const Branch& k) {
        return k.world.bug.x == b.world.bug.x && k.world.bug.y == b.world.bug.y &&
               k.world.bug.lives == b.world.bug.lives && k.world.speed == b.world.speed;
      });
      if (!same) beam.push_back(std::move(b));
      if (beam.size() == width) break;
    }
  }
  put_world(start);
  effect_sink = sink;
  return found;
}

// ---- the input the game gets ----

constexpr uint64_t SCREEN_SETTLE = 12;  // polls into a screen before its taps (past the throw-away polls)

struct Driver {
  Aim goal{Run::complete};
  std::deque<std::vector<int>> screen_taps;  // the taps of each coming screen, in order
  std::map<uint32_t, std::vector<SDL_Event>> play;  // events by the clock of their pass
  bool planned = false;
  Hold held;
  std::deque<SDL_Event> out;  // type 0: an empty poll
  uint64_t seen_starts = 0;
  uint64_t screen_polls = 0;
  bool screen_done = false;
};
Driver driver;

void queue_tap(int button) {
  SDL_Event gap{};
  driver.out.push_back(button_event(button, true));
  driver.out.push_back(gap);
  driver.out.push_back(button_event(button, false));
  driver.out.push_back(gap);
}

// Once the last screen of the script is past: leave the way a player does.
std::vector<int> default_taps() {
  switch (GameState) {
    case STATE_RESULTS: return {BTN_A};   // accepts the name, or leaves the missed-top-ten screen
    case STATE_QUIT: return {BTN_B};      // the farewell
    default: return {BTN_X};              // escape: garden menu to main menu, main menu to the farewell
  }
}

void plan_play(const std::vector<SDL_Event>& first) {
  driver.planned = true;
  std::vector<Hold> holds;
  for (size_t width : BEAMS) {
    holds = search(driver.goal, first, width);
    if (!holds.empty()) break;
    std::fprintf(stderr, "replay maker: nothing found %zu wide; wider\n", width);
  }
  if (holds.empty()) {
    std::fprintf(stderr, "replay maker: no way found through this garden\n");
    std::exit(3);
  }
  std::fprintf(stderr, "replay maker: plan of %zu passes found\n", holds.size());
  Hold before;
  uint32_t clock = Clock;
  for (const Hold& h : holds) driver.play[clock++] = change_hold(before, h), before = h;
  if (driver.goal.run == Run::save_load) {
    // SELECT once something is scored; after SAVE, LOAD and CONTINUE the
    // bee flies on by itself a while, and SELECT again.
    driver.play[clock].push_back(button_event(BTN_SELECT, true));
    driver.play[clock + 1].push_back(button_event(BTN_SELECT, false));
    for (const SDL_Event& e : change_hold(before, Hold{})) driver.play[clock + 2].push_back(e);
    driver.play[clock + 60].push_back(button_event(BTN_SELECT, true));
  }
}

int scripted_poll(SDL_Event* event) {
  const bool fresh = reader_starts() != driver.seen_starts;
  driver.seen_starts = reader_starts();
  if (event && current_reader() == Reader::play) {
    if (fresh) {
      // What is left of the last screen's tap (its release) comes first, in
      // this same pass; the plan knows it.
      std::vector<SDL_Event> left;
      for (const SDL_Event& e : driver.out)
        if (e.type != 0) left.push_back(e);
      driver.out.assign(left.begin(), left.end());
      if (!driver.planned && GameState == STATE_PLAY) plan_play(left);
      auto at = driver.play.find(Clock);
      if (at != driver.play.end()) {
        for (const SDL_Event& e : at->second) driver.out.push_back(e);
        driver.play.erase(at);
      }
    }
  } else if (event) {
    if (fresh) {
      driver.screen_polls = 0;
      driver.screen_done = false;
    }
    if (++driver.screen_polls >= SCREEN_SETTLE && !driver.screen_done && driver.out.empty()) {
      driver.screen_done = true;
      std::vector<int> taps = default_taps();
      if (!driver.screen_taps.empty()) {
        taps = driver.screen_taps.front();
        driver.screen_taps.pop_front();
      }
      for (int b : taps) queue_tap(b);
    }
  }
  if (driver.out.empty() || driver.out.front().type == 0) {
    if (event && !driver.out.empty()) driver.out.pop_front();
    return 0;
  }
  if (!event) return 1;
  *event = driver.out.front();
  driver.out.pop_front();
  return 1;
}

bool run_named(const std::string& name, Run& run) {
  const std::map<std::string, Run> names = {
      {"complete", Run::complete}, {"sting", Run::sting},   {"snapper", Run::snapper},
      {"spider", Run::spider},     {"blown", Run::blown},   {"save-load", Run::save_load},
      {"gentle-sting", Run::sting}, {"gentle-complete", Run::complete},
  };
  const auto at = names.find(name);
  if (at == names.end()) return false;
  run = at->second;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Run run{};
  if (argc < 3 || !run_named(argv[1], run) || (argc != 3 && (argc != 5 || std::strcmp(argv[3], "--seed") != 0))) {
    std::fprintf(stderr,
                 "usage: buzz_replay_maker complete|sting|snapper|spider|blown|save-load|gentle-sting|gentle-complete FILE "
                 "[--seed N]\n");
    return 2;
  }
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  char record[] = "--record";
  char* args[] = {argv[0], record, argv[2], nullptr};
  set_run_seed(argc == 5 ? static_cast<uint32_t>(std::strtoul(argv[4], nullptr, 10)) : 1);
  // The recording's header takes the rule set in play as it starts.
  Rules = std::strncmp(argv[1], "gentle-", 7) == 0 ? RULES_GENTLE : RULES_ORIGINAL;
  take_command_line(3, args);
  set_fast(true);
  driver.goal = Aim{run};
  // The two splash pictures, START BUZZING, FRESH GARDEN.
  driver.screen_taps = {{BTN_B}, {BTN_B}, {BTN_B}, {BTN_B}};
  if (run == Run::save_load) {
    // Main menu: START BUZZING; the garden menu opens on CONTINUE: up to SAVE,
    // then up twice to LOAD, then CONTINUE.
    driver.screen_taps.push_back({BTN_B});
    driver.screen_taps.push_back({BTN_Y, BTN_B});
    driver.screen_taps.push_back({BTN_Y, BTN_Y, BTN_B});
    driver.screen_taps.push_back({BTN_B});
  }
  set_input_source(scripted_poll);
  run_game();
}
