// Preparing the world for play: buds from the flowerbed, the bee at a
// checkpoint, the spider at home, the goal, and the random re-planting.
#include <cstdio>
#include <cstdlib>

#include "world/sprite_table.h"
#include "world/world.h"

namespace {

int16_t pollen_for(int16_t kind) {
  if (kind == BUD_POLLEN_25) return 25;
  if (kind == BUD_POLLEN_50) return 50;
  return 0;
}

void plant_bud(Bud& b, const Flower& f, int column) {
  b.x = wrap16(column * sprite_frame(f.stem_sprite).w);
  b.base_x = b.start_x = b.x;
  b.y = b.base_y = b.start_y = f.bud_y;
  b.kind = f.bud_sprite;
  b.mode = BUD_PLANTED;
  b.pollen = b.value = pollen_for(b.kind);
  b.burst = 20;
  if (b.kind == BUD_SPIDER_HOME) Spider.home_x = Spider.x = wrap16(b.x - 4);
}

}  // namespace

void build_buds() {
  const int flowers = Flowerbed ? flower_count : 0;
  int count = 0;
  for (int i = 0; i < flowers; ++i)
    if (Flowerbed[i].bud_sprite > 0) ++count;
  bud_count = wrap16(count);
  std::free(Buds);
  Buds = static_cast<Bud*>(std::calloc(static_cast<size_t>(count) + 1, sizeof(Bud)));
  if (!Buds) {
    std::fprintf(stderr, "fatal error allocating buds\n");
    std::exit(1);
  }
  int next = 0;
  for (int i = 0; i < flowers; ++i)
    if (Flowerbed[i].bud_sprite > 0) plant_bud(Buds[next++], Flowerbed[i], i);
}

void respawn_bee() {
  for (const Checkpoint& c : Checkpoints) {
    if (c.x < Bug.x) {
      Bug.x = wrap16(c.x);
      Bug.y = c.y;
      break;
    }
  }
  if (Bug.lives == 0) Bug.lives = 5;
  Vport.x = wrap16(Bug.x - 160);
  Bug.state = Bug.mood = Bug.timer = 0;
  Bug.dir = 0;
  clear_hit_and_safe_time();
  place_goal();
}

void place_goal() {
  const Rect& r = sprite_frame(SPRITE_GOAL);
  Goal.x = Garden.width - r.w;
  Goal.y = Vport.h - r.h;
}

void reset_spider() {
  for (WebStrand& s : Web) s.hits = 0;
  Spider.timer = 36;
  Spider.x = Spider.home_x;
  Spider.y = Spider.home_y;
  Spider.state = SPIDER_GOING_HOME;
  Spider.burst = 20;
  Spider.step_delay = 2;
}

// ---- spring mix ----

namespace {

constexpr int16_t WIDE_LIST[5] = {BUD_PUFFER, BUD_DROPPER, BUD_SHOOTER, BUD_POLLEN_25, BUD_POLLEN_50};
constexpr int16_t ENEMY_LIST[4] = {BUD_PUFFER, BUD_DROPPER, BUD_SHOOTER, BUD_SNAPPER};
constexpr int16_t POLLEN_LIST[2] = {BUD_POLLEN_25, BUD_POLLEN_50};

int mix_roll() { return roll(10000); }

int stem_height(const Flower& f) { return sprite_frame(f.stem_sprite).h; }

// Ground height for a bud: stems from the bottom, a random number of them.
int16_t stems_up(const Flower& f, int base, int spread) {
  return wrap16(Garden.height - stem_height(f) * (mix_roll() % spread + base));
}

int16_t first_kind(int i) {
  if (i % 2 == 0) return 0;
  if (mix_roll() <= 3330) return 0;
  if (mix_roll() >= 4000) return ENEMY_LIST[mix_roll() % 4];
  return POLLEN_LIST[mix_roll() % 2];
}

// Snappers only in the second half of the garden, and never two close
// together. A garden without a column width counts its flowers as columns.
int16_t spaced_snapper(int i, int16_t kind) {
  const int columns = Garden.column_width > 0 ? Garden.width / Garden.column_width : flower_count;
  if (i < columns / 2) return BUD_PUFFER;
  // Near the start of a tiny garden there are fewer than 17 flowers before
  // this one; the look-back stops at the first flower.
  for (int j = i - 1; j >= i - 17 && j >= 0; --j)
    if (Flowerbed[j].bud_sprite == BUD_SNAPPER) kind = WIDE_LIST[mix_roll() % 5];
  return kind;
}

void set_bud_height(Flower& f, int16_t kind) {
  switch (kind) {
    case 0: f.bud_y = 0; break;
    case BUD_DROPPER: f.bud_y = stems_up(f, 7, 5); break;
    case BUD_SHOOTER:
    case BUD_PUFFER: f.bud_y = stems_up(f, 3, 2); break;
    case BUD_SNAPPER: f.bud_y = stems_up(f, 4, 2); break;
    case BUD_POLLEN_25:
    case BUD_POLLEN_50: f.bud_y = stems_up(f, 3, 4); break;
    default: break;
  }
}

int next_level(int i, int level) {
  if (i % 2 == 1 && mix_roll() <= 4999) level += mix_roll() <= 4999 ? 1 : -1;
  if (level > 3) level = 2;
  if (level < 0) level = 0;
  return level;
}

void replant_middle() {
  int level = 0;
  for (int i = 8; i <= flower_count - 49; ++i) {
    Flower& f = Flowerbed[i];
    int16_t kind = first_kind(i);
    f.bud_sprite = kind;
    if (kind == BUD_SNAPPER) kind = f.bud_sprite = spaced_snapper(i, kind);
    set_bud_height(f, kind);
    level = next_level(i, level);
    f.top = wrap16(Garden.height - (level * stem_height(f) + sprite_frame(f.head_sprite).h));
  }
}

// Every bud near a restart point becomes a small pollen bud, so a bee that
// continues there is not greeted by a plant.
void pollinate_checkpoints() {
  if (Garden.column_width <= 0) return;
  for (const Checkpoint& c : Checkpoints) {
    const int col = c.x / Garden.column_width;
    for (int i = col - 2; i <= col + 5; ++i) {
      if (i < 0 || i >= flower_count) continue;
      Flower& f = Flowerbed[i];
      if (f.bud_sprite == 0 || f.bud_sprite == BUD_POLLEN_25 || f.bud_sprite == BUD_POLLEN_50) continue;
      f.bud_sprite = BUD_POLLEN_25;
      f.bud_y = stems_up(f, 3, 4);
    }
  }
}

}  // namespace

void spring_mix() {
  if (!Flowerbed) return;
  if (flower_count > 56) replant_middle();
  pollinate_checkpoints();
}

void put_bee_at_start() {
  Bug.x = 160;
  Bug.y = 80;
  Bug.lives = 5;
}

void start_fresh_garden() {
  Clock = 0;
  Vport.x = 0;
  Bug.mood = MOOD_NONE;
  Bug.score = 0;
  Bug.percent = 0;
  Bug.dir = 0;
  Bug.timer = 0;
  Bug.state = BUG_FLYING;
  put_bee_at_start();
  Bug.level = 1;
  build_buds();
  clear_stingers();
  clear_plant_shots();
  respawn_bee();
  reset_spider();
  GameState = STATE_PLAY;
}
