#include "bench/playtest_bot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "world/random.h"
#include "world/sprite_table.h"
#include "world/world.h"

namespace {

constexpr int LAPSE_TICKS = 3;    // how long the hands freeze when the player looks away
constexpr int HORIZON = 44;       // ticks the player looks ahead
constexpr int LOWEST_LANE = 212;
constexpr int HIGHEST_LANE = 90;  // out of the top band, where sideways flight blows the bee away
constexpr int SCROLL = 3;
constexpr int PASS_FROM = 230;       // a snapper held back this near is passed at full speed
constexpr int PASS_ANYWAY = 130;     // ...and this near even when the bee is off its line
constexpr int PASS_CLEARANCE = 16;   // pixels between its catch box and the bee's middle
constexpr int GROUND = 220;          // the lowest the bee can fly
constexpr int HEAD_ABOVE = 18;       // the bee's head is this far above its middle
constexpr int SNAPPER_MEMORY = 12;   // decisions a snapper out of sight is kept in mind for

// PLAYTEST_TRACE=1 in the environment prints every tick and every lane choice on stderr.
bool tracing() {
  static const bool on = std::getenv("PLAYTEST_TRACE") != nullptr;
  return on;
}

bool is_hazard(int16_t kind) {
  return kind == BUD_SHOOTER || kind == BUD_DROPPER || kind == BUD_PUFFER || kind == BUD_SNAPPER;
}

// ---- what the player sees ----

struct SeenBud {
  int16_t x, y, kind, mode, pollen, burst;
  int16_t base_y;  // where its stem holds it: a knocked bud springs back there
};
struct SeenShot {
  int16_t kind, x, y, dx, dy;
};
struct Seen {
  int bud_count = 0;
  SeenBud buds[64];
  int shot_count = 0;
  SeenShot shots[PLANT_SHOT_SLOTS];
  bool caught = false;
  bool spider = false;  // the spider or her home is in sight
};

// With only the view to go by, a bud is seen while any of its picture is in
// the 320 px the screen shows, a shot while its point is.
void look(Seen& s, bool visible) {
  s.bud_count = 0;
  for (int i = 0; Buds && i < bud_count && s.bud_count < 64; ++i) {
    const Bud& b = Buds[i];
    const int half = sprite_frame(b.kind).w / 2;
    const bool seen = visible ? b.x + half > Vport.x && b.x - half < Vport.x + Vport.w
                              : b.x >= Vport.x - 80 && b.x <= Vport.x + 400;
    if (seen) s.buds[s.bud_count++] = {b.x, b.y, b.kind, b.mode, b.pollen, b.burst, b.base_y};
  }
  s.shot_count = 0;
  for (const Shot& p : PlantShots) {
    if (p.kind == SHOT_NONE) continue;
    if (visible && (p.x < Vport.x || p.x >= Vport.x + Vport.w || p.y < 0 || p.y >= 240)) continue;
    s.shots[s.shot_count++] = {p.kind, p.x, p.y, p.dx, p.dy};
  }
  s.caught = GameState == STATE_TRAPPED || Bug.state == BUG_CAUGHT;
  s.spider = visible ? Spider.x >= Vport.x && Spider.x < Vport.x + Vport.w : Spider.x <= Vport.x + 400;
  for (int i = 0; i < s.bud_count; ++i) s.spider |= s.buds[i].kind == BUD_SPIDER_HOME;
}

// ---- what the player holds, and how the frame loop's reader passes it on ----

struct Held {
  uint16_t dir = 0;
  int16_t action = BUG_FLYING;  // BUG_FLYING: no button
  bool operator==(const Held&) const = default;
};

void release_action(int16_t action) {
  if (action == BUG_FLYING) return;
  if (action == BUG_SIPPING) {
    if (Bug.state == BUG_SIPPING) Bug.state = BUG_FLYING;
  } else {
    Bug.state = BUG_FLYING;
  }
}

void pass_on(const Held& was, const Held& now) {
  if (was.dir != now.dir) {
    Bug.dir = now.dir;
    steering = now.dir != 0 ? 1 : 0;
  }
  if (was.action != now.action) {
    release_action(was.action);
    if (now.action != BUG_FLYING && Bug.state != BUG_DYING) Bug.state = now.action;
  }
}

// ---- the player ----

Box bud_box(const SeenBud& b, int margin) {
  const Rect& r = sprite_frame(b.kind);
  const int x1 = b.x - r.w / 2 + 6 - margin, y1 = b.y - r.h / 2 + 4 - margin;
  return Box{wrap16(x1), wrap16(y1), wrap16(x1 + r.w - 12 + 2 * margin), wrap16(y1 + r.h - 8 + 2 * margin)};
}

bool touches(const Box& box, int x, int y) {
  return point_in_box(x + 44, y - 18, box) || point_in_box(x, y, box) || point_in_box(x - 28, y + 20, box);
}

// The player's own chance: a small generator apart from the game's, so that
// looking away never moves the garden's rolls.
struct Chance {
  uint64_t state;
  uint32_t next() {
    state += 0x9E3779B97F4A7C15ull;
    uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
  }
};

struct Player {
  HumanModel human;
  std::vector<Seen> seen;
  Chance chance;
  Held held;
  uint32_t tick = 0;
  uint32_t last_change = 0;
  int vhold = 0;  // ticks left of a measured hold up or down
  uint16_t vdir = 0;
  int lapse = 0;  // ticks left with the hands frozen
  bool toggle = false;
  bool passing = false;  // committed to flying under a snapper
  bool spider_seen = false;
  SeenBud last_snapper{};
  int snapper_in_mind = 0;  // decisions left before a snapper out of sight is forgotten

  Player(const HumanModel& h, uint32_t seed)
      : human(h), seen(static_cast<size_t>(h.late + 1)), chance{seed * 0x2545F4914F6CDD1Dull + 1} {}

  int late() const { return human.late; }
  const Seen& eye() const { return seen[(tick + 1) % seen.size()]; }

  // Where the bee will be k ticks on, flying toward lane.
  static int lane_y(int lane, int k) {
    const int step = std::max(0, k - 1) * 12;
    if (lane > Bug.y) return std::min(lane, Bug.y + step);
    return std::max(lane, Bug.y - step);
  }

  double bud_cost(const SeenBud& b, int lane) const {
    const Rect& body = sprite_frame(SPRITE_BEE_BODY);
    const bool armed_snapper = b.kind == BUD_SNAPPER && b.mode != BUD_RELEASED;
    const Box box = bud_box(b, armed_snapper ? 10 : 6);
    double cost = 0;
    // An armed snapper lunges once the bee is near: meet it on the stingers' line first.
    if (armed_snapper && b.x - Bug.x > 100) {
      if (b.x - Bug.x < 400) cost += std::min(std::abs(lane - 18 - b.y), 80) * 2.0;
      return cost;
    }
    for (int k = 0; k <= HORIZON; k += 2) {
      const int x = Bug.x + SCROLL * k, y = lane_y(lane, k);
      if (touches(box, x, y)) return cost + (b.kind == BUD_SNAPPER ? 500 : 150);
      const int left = x - body.w / 2, right = x + body.w / 2, top = y - body.h / 2, bottom = y + body.h / 2;
      if (b.kind == BUD_PUFFER && right > b.x - 20 && left < b.x + 20 && top < b.y - 18) cost += 5;
      if (b.kind == BUD_DROPPER && right > b.x - 24 && left < b.x - 16 && bottom > b.y + 14 && top < b.y + 200) cost += 5;
      if (b.kind == BUD_SHOOTER && b.x > x && b.x - x < 260 && std::abs(y - (b.y - 24)) < 34) cost += 2;
    }
    return cost;
  }

  double shot_cost(const SeenShot& s, int lane) const {
    const Rect& body = sprite_frame(SPRITE_BEE_BODY);
    double cost = 0;
    for (int k = 0; k <= HORIZON / 2; ++k) {
      const int age = k + late();
      const int sx = s.x + s.dx * age;
      const int sy = s.kind == BUD_SHOOTER ? s.y : s.y + s.dy * age;
      const int spread = s.kind == BUD_SHOOTER ? static_cast<int>(6 * std::sqrt(age)) : 2;
      const int x = Bug.x + SCROLL * k, y = lane_y(lane, k);
      if (std::abs(sx - x) < body.w / 2 + 4 && std::abs(sy - y) < body.h / 2 + spread + 4) cost += 40.0 / (1 + k);
    }
    return cost;
  }

  // With a snapper dealt with on its own, everything else still counts.
  double lane_cost(int lane, bool but_snappers = false) const {
    const Seen& s = eye();
    double cost = std::abs(lane - Bug.y) * 0.15;
    for (int i = 0; i < s.bud_count; ++i)
      if (is_hazard(s.buds[i].kind) && !(but_snappers && s.buds[i].kind == BUD_SNAPPER)) cost += bud_cost(s.buds[i], lane);
    for (int i = 0; i < s.shot_count; ++i) cost += shot_cost(s.shots[i], lane);
    return cost;
  }

  // How far a hold of n ticks up or down, starting now, carries the bee: the
  // speed ramps 0, 4, 8, 12 from rest, or goes on from where it is. A player
  // learns this feel; the bot works it out.
  static int hold_distance(int n) { return distance(speed, n); }
  static int distance_from_rest(int n) { return distance(0, n); }
  static int distance(int from_speed, int n) {
    int v = from_speed, d = from_speed;
    for (int i = 1; i < n; ++i) {
      if (v <= 9) v += 4;
      d += v;
    }
    return d;
  }

  struct Move {
    uint16_t dir = 0;
    int ticks = 0;
  };

  // The hold (or none) whose landing height costs least.
  template <typename Cost>
  // With long holds one hold lands only on a coarse set of heights; a hold
  // there and a hold back (from rest) reaches the ones in between. Then the
  // first of the two is taken, and the next choice finds the second.
  Move plan_vertical(Cost cost, int lowest, int highest, bool there_and_back = false) const {
    Move best;
    double best_cost = cost(Bug.y);
    for (int n = human.hold; n <= 20; ++n) {
      const int d = hold_distance(n);
      for (const uint16_t dir : {DIR_UP, DIR_DOWN}) {
        const int y = dir == DIR_UP ? Bug.y - d : Bug.y + d;
        if (y < highest || y > lowest) continue;
        const double c = cost(y) + 0.3 * n;
        if (c < best_cost) best_cost = c, best = Move{dir, n};
        for (int m = human.hold; there_and_back && m <= 20; ++m) {
          const int back = y + (dir == DIR_UP ? 1 : -1) * distance_from_rest(m);
          if (back < highest || back > lowest) continue;
          const double c2 = cost(back) + 0.1 * cost(y) + 0.3 * (n + m) + 2;
          if (c2 < best_cost) best_cost = c2, best = Move{dir, n};
        }
      }
    }
    return best;
  }

  Held with_move(Held h, const Move& m) {
    if (m.ticks == 0) return h;
    h.dir |= m.dir;
    vdir = m.dir;
    vhold = m.ticks;
    return h;
  }

  // Once the spider or her home has come in sight, the player knows she is there.
  bool spider_ahead() {
    const Seen& s = eye();
    spider_seen |= s.spider;
    if (!spider_seen) return false;
    for (int i = 0; i < s.bud_count; ++i)
      if (is_hazard(s.buds[i].kind) && s.buds[i].x > Bug.x - 80) return false;
    return true;
  }

  // Past the spider over her head: above her the bee is never grabbed, and
  // without sideways flight the top band does not blow it away.
  Held at_spider() {
    Held h;
    h.action = BUG_FIRE_UP;
    const int top = Spider.home_y;
    auto cost = [top](int y) { return y >= 0 && y <= top ? 0.0 : std::abs(y - top / 2) + 20.0; };
    return with_move(h, plan_vertical(cost, LOWEST_LANE, 0, true));
  }

  int16_t choose_action() const {
    const Seen& s = eye();
    const int tongue = Bug.x + 52;
    bool pollen_below = false, hazard_below = false;
    int ahead = -1;
    for (int i = 0; i < s.bud_count; ++i) {
      const SeenBud& b = s.buds[i];
      const Sprite& sp = sprite_info(b.kind);
      const bool under = b.x - sp.hot_left < tongue + 6 && tongue < b.x + sp.hot_right && b.y > Bug.y;
      if (under && (b.kind == BUD_POLLEN_25 || b.kind == BUD_POLLEN_50) && b.pollen != 0) pollen_below = true;
      if (under && is_hazard(b.kind)) hazard_below = true;
      if (!is_hazard(b.kind) || b.x <= Bug.x + 60 || b.x >= Bug.x + 400) continue;
      const bool armed = b.kind == BUD_SNAPPER && b.mode != BUD_RELEASED;
      if (ahead < 0 || armed || (b.x < s.buds[ahead].x && !(s.buds[ahead].kind == BUD_SNAPPER && s.buds[ahead].mode != BUD_RELEASED))) ahead = i;
    }
    const bool snapper_ahead = ahead >= 0 && s.buds[ahead].kind == BUD_SNAPPER && s.buds[ahead].mode != BUD_RELEASED;
    if (pollen_below && !hazard_below && !snapper_ahead) return BUG_SIPPING;
    if (ahead < 0) return BUG_FIRE_AHEAD;
    const int line = Bug.y - 18, dy = s.buds[ahead].y - line;
    if (std::abs(dy) < 20) return BUG_FIRE_AHEAD;
    return dy > 0 ? BUG_FIRE_DOWN : BUG_FIRE_UP;
  }

  // Under a dropper's drops, over a puffer's spores or in front of a
  // shooter: the quickest way out is straight through at full speed.
  bool should_dash() const {
    const Seen& s = eye();
    const Rect& body = sprite_frame(SPRITE_BEE_BODY);
    const int left = Bug.x - body.w / 2, right = Bug.x + body.w / 2, top = Bug.y - body.h / 2, bottom = Bug.y + body.h / 2;
    for (int i = 0; i < s.bud_count; ++i) {
      const SeenBud& b = s.buds[i];
      if (b.kind == BUD_DROPPER && right + 20 > b.x - 24 && left < b.x - 16 && bottom > b.y + 14) return true;
      if (b.kind == BUD_PUFFER && right + 20 > b.x - 20 && left < b.x + 20 && top < b.y - 18) return true;
      if (b.kind == BUD_SHOOTER && right + 60 > b.x && left < b.x) return true;
    }
    return false;
  }

  // A dash that would fly into a plant is no way out.
  bool dash_clear() const {
    const Seen& s = eye();
    for (int i = 0; i < s.bud_count; ++i) {
      if (!is_hazard(s.buds[i].kind)) continue;
      const Box box = bud_box(s.buds[i], 8);
      for (int k = 1; k <= 10; ++k)
        if (touches(box, Bug.x + 15 * k, Bug.y)) return false;
    }
    return true;
  }

  // A snapper near, ahead or just passed (it chases a bee that has passed
  // it, so keep going). One knocked back past the edge of the view is still
  // there: the player keeps it in mind for a while as last seen.
  const SeenBud* snapper_near() {
    const Seen& s = eye();
    for (int i = 0; i < s.bud_count; ++i) {
      const SeenBud& b = s.buds[i];
      if (b.kind == BUD_SNAPPER && b.x > Bug.x - 200 && b.x < Bug.x + 400) {
        last_snapper = b;
        snapper_in_mind = SNAPPER_MEMORY;
        return &b;
      }
    }
    if (snapper_in_mind > 0) --snapper_in_mind;
    return snapper_in_mind > 0 && last_snapper.x > Bug.x - 200 ? &last_snapper : nullptr;
  }

  // From the left of the screen the stingers reach it before it is near
  // enough to lunge, and every hit holds it back for 20 ticks. So: shoot it
  // on the stingers' line until it has let go, then leave the line for the
  // ground and fly under it at full speed. Nothing here needs a height to the
  // pixel or a tick to the tick: the line is a band 40 px deep, the ground
  // stops the bee by itself, and the pass takes well under 20 ticks from the
  // last hit, however late the player sees or however long it holds a key.
  Held meet_snapper(const SeenBud& b) {
    Held h;
    h.action = BUG_FIRE_AHEAD;
    const Rect& r = sprite_frame(BUD_SNAPPER);
    const int reach_x = r.w / 2 - 6, reach_y = r.h / 2 - 4;  // its catch box about its middle
    const int dx = b.x - Bug.x, on_screen = Bug.x - Vport.x;
    if (dx < -reach_x - 8) {
      passing = false;
      h.dir = DIR_RIGHT;
      return h;
    }
    const int line = b.y + 18;  // where the bee's stingers cross its middle
    const bool on_line = std::abs(Bug.y - line) < reach_y;
    const bool held_back = b.mode == BUD_RELEASED && b.burst < 12;
    // Under it along the ground, clear of its box with the bee's head too;
    // over it only where its stem holds it too low for that.
    const int head_gap = GROUND - HEAD_ABOVE - 4;
    const bool low_pass = b.base_y + reach_y <= head_gap;
    const bool pass_ready = low_pass ? b.y + reach_y <= head_gap : b.y >= b.base_y;
    if (!passing && held_back && pass_ready && (on_line ? dx < PASS_FROM : dx < PASS_ANYWAY)) passing = true;
    if (passing) {
      h.dir = DIR_RIGHT;
      if (low_pass) {
        h.dir |= DIR_DOWN;
        return h;
      }
      const int over = b.base_y - reach_y - PASS_CLEARANCE;
      return with_move(h, plan_vertical([this, over](int y) { return lane_cost(y, true) + (y <= over ? 0.0 : 20.0 * (y - over)); }, LOWEST_LANE, HIGHEST_LANE));
    }
    // Armed and near: back off faster than it lunges; armed and far: wait
    // at the left of the screen, where the stingers have the longest reach.
    if (b.mode != BUD_RELEASED && (dx < 180 || on_screen > 48)) h.dir |= DIR_LEFT;
    if (Bug.y <= 79) h.dir &= static_cast<uint16_t>(~(DIR_LEFT | DIR_RIGHT));
    const double band = reach_y - 8;
    return with_move(h, plan_vertical([this, line, band](int y) { return lane_cost(y, true) + 3.0 * std::max(0.0, std::abs(y - line) - band); },
                                      LOWEST_LANE, HIGHEST_LANE, true));
  }

  Held in_the_garden() {
    if (const SeenBud* snapper = snapper_near()) return meet_snapper(*snapper);
    passing = false;
    Held h;
    h.action = choose_action();
    const double here = lane_cost(Bug.y);
    const Move m = plan_vertical([this](int y) { return lane_cost(y); }, LOWEST_LANE, HIGHEST_LANE);
    if (tracing()) std::fprintf(stderr, "  here %.0f move %u x%d\n", here, m.dir, m.ticks);
    const int on_screen = Bug.x - Vport.x;
    if (should_dash() && dash_clear()) h.dir |= DIR_RIGHT;
    else if (here >= 150 && m.ticks == 0 && on_screen > 70) h.dir |= DIR_LEFT;
    else if (here < 20 && on_screen < 110) h.dir |= DIR_RIGHT;
    // Sideways flight in the top band counts toward the wind.
    if (Bug.y <= 79) h.dir &= static_cast<uint16_t>(~(DIR_LEFT | DIR_RIGHT));
    return with_move(h, m);
  }

  // A caught bee struggles: a fresh button press frees it for the stick.
  Held struggle() {
    Held h;
    toggle = !toggle;
    h.action = toggle ? BUG_FIRE_DOWN : BUG_FIRE_AHEAD;
    h.dir = DIR_RIGHT | DIR_UP;
    return h;
  }

  // Looking away now and then: on average once every lapse_every ticks.
  bool looking_away() {
    if (lapse > 0) return --lapse, true;
    if (human.lapse_every <= 0 || chance.next() % static_cast<uint32_t>(human.lapse_every) != 0) return false;
    lapse = LAPSE_TICKS - 1;
    return true;
  }

  void step() {
    look(seen[tick % seen.size()], human.visible);
    if (looking_away()) {
    } else if (vhold > 0 && --vhold == 0) {
      // The end of a measured hold: let go of that direction only.
      Held want = held;
      want.dir &= static_cast<uint16_t>(~vdir);
      pass_on(held, want);
      held = want;
      last_change = tick;
    } else if (vhold == 0 && tick - last_change >= static_cast<uint32_t>(human.hold) && tick >= static_cast<uint32_t>(late())) {
      Held want;
      if (eye().caught) want = struggle();
      else if (spider_ahead()) want = at_spider();
      else want = in_the_garden();
      if (!(want == held)) {
        pass_on(held, want);
        held = want;
        last_change = tick;
      }
    }
    ++tick;
  }

  void forget() {
    held = Held{};
    vhold = 0;
    lapse = 0;
    passing = false;
    spider_seen = false;
    snapper_in_mind = 0;
    tick = 0;
    last_change = 0;
  }
};

// ---- the run ----

// What took a life, from the tick's own note of it. A bud that stung a
// sipping bee without touching its body did it through the tongue.
Loss cause_of(const HitRecord& hit, bool sipping, int16_t x, int16_t y) {
  switch (hit.what) {
    case HIT_WIND: return Loss::BLOWN_AWAY;
    case HIT_SPIDER: return Loss::SPIDER;
    case HIT_SHOT:
      if (hit.kind == BUD_PUFFER) return Loss::PUFFER_SHOT;
      if (hit.kind == BUD_SHOOTER) return Loss::SHOOTER_SHOT;
      if (hit.kind == BUD_DROPPER) return Loss::DROPPER_SHOT;
      return Loss::OTHER;
    case HIT_BUD: {
      if (hit.kind == BUD_SNAPPER) return Loss::SNAPPER;
      if (!Buds || hit.bud < 0 || hit.bud >= bud_count) return Loss::OTHER;
      const Bud& b = Buds[hit.bud];
      const SeenBud seen{b.x, b.y, b.kind, b.mode, b.pollen, b.burst, b.base_y};
      if (sipping && !touches(bud_box(seen, 1), x, y)) return Loss::TONGUE;
      if (hit.kind == BUD_PUFFER) return Loss::TOUCH_PUFFER;
      if (hit.kind == BUD_SHOOTER) return Loss::TOUCH_SHOOTER;
      if (hit.kind == BUD_DROPPER) return Loss::TOUCH_DROPPER;
      return Loss::OTHER;
    }
    default: return Loss::OTHER;
  }
}

struct Tally {
  RunResult& result;
  int16_t furthest = 0;
  int16_t blown_from = 0;  // where the wind took the bee
  void lost(int n, Loss cause, int16_t x) {
    for (int i = 0; i < n; ++i) result.losses.push_back({x, cause});
  }
};

// One tick as the frame loop runs it, without the picture. Returns false
// when play has left the garden (a game over or the homecoming).
bool tick(Player& player, Tally& tally) {
  const int16_t lives = Bug.lives, state = GameState, x = Bug.x, y = Bug.y;
  const bool sipping = Bug.state == BUG_SIPPING;
  ++Clock;
  if (GameState == STATE_PLAY) {
    if (!steering) speed = 0;
    else if (speed <= 9) speed = wrap16(speed + 4);
  }
  if (GameState == STATE_PLAY || GameState == STATE_TRAPPED) player.step();
  update_world();
  if (tracing()) {
    std::fprintf(stderr, "t%u gs%d x%d y%d lives%d state%d dir%u speed%d vx%d", Clock, GameState, Bug.x, Bug.y, Bug.lives,
                 Bug.state, Bug.dir, speed, Vport.x);
    for (int i = 0; Buds && i < bud_count; ++i)
      if (Buds[i].kind == BUD_SNAPPER && std::abs(Buds[i].x - Bug.x) < 320)
        std::fprintf(stderr, " snapper %d,%d mode%d burst%d", Buds[i].x, Buds[i].y, Buds[i].mode, Buds[i].burst);
    std::fputc('\n', stderr);
  }
  tally.furthest = std::max(tally.furthest, Bug.x);
  // Carried off by the wind, the lives go when the bee leaves the view; a
  // wind that carries it past the spider's home takes it home instead.
  if (GameState == STATE_BLOWN_AWAY && state != STATE_BLOWN_AWAY) tally.blown_from = x;
  if (Bug.lives < lives)
    tally.lost(lives - Bug.lives, cause_of(LastHit, sipping, x, y), state == STATE_BLOWN_AWAY ? tally.blown_from : Bug.x);
  if (GameState == STATE_HOMECOMING && state == STATE_BLOWN_AWAY) tally.result.home_by_wind = true;
  return GameState != STATE_GARDEN_MENU && GameState != STATE_HOMECOMING;
}

}  // namespace

const char* loss_name(Loss loss) {
  static const char* const NAMES[] = {"puffer's spore", "shooter's seed", "dropper's drop", "touching a puffer",
                                      "touching a shooter", "touching a dropper", "tongue on a plant", "snapper",
                                      "spider", "blown away", "other"};
  return NAMES[static_cast<int>(loss)];
}

int garden_end_x() { return Spider.home_x + 29; }

RunResult play_seed(uint32_t seed, const PlayLimits& limits, const HumanModel& human) {
  RunResult result;
  result.seed = seed;
  seed_random(seed);
  start_fresh_garden();
  speed = 0;
  steering = 0;
  high_run = 0;
  garden_done = 0;
  Player player(human, seed);
  Tally tally{result};
  tally.furthest = Bug.x;
  for (;;) {
    while (Clock < limits.max_ticks && tick(player, tally)) {
    }
    result.reach.push_back(tally.furthest);
    if (GameState == STATE_HOMECOMING) {
      result.finished = true;
      result.finished_first = result.game_overs == 0;
      result.finish_ticks = Clock;
      break;
    }
    if (Clock >= limits.max_ticks) break;
    // The garden menu: CONTINUE is there only once something is scored.
    ++result.game_overs;
    if (Bug.score == 0 || result.game_overs > limits.max_continues) break;
    GameState = STATE_PLAY;
    if (Bug.lives == 0) {
      respawn_bee();
      reset_spider();
    }
    speed = 0;
    steering = 0;
    player.forget();
    tally.furthest = Bug.x;
  }
  result.score = static_cast<uint16_t>(Bug.score);
  result.percent = Bug.percent;
  return result;
}
