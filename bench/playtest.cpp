// Plays the generated garden headless on many seeds with the human-limited
// player and writes what it found: a Markdown table and a PNG plot of where
// lives were lost along the garden.
//
//   playtest [--seeds N] [--first S] [--rules original|gentle] [--late TICKS]
//            [--hold TICKS] [--lapse-every TICKS] [--visible] [--game DIR]
//            [--out PREFIX] [--title TEXT]
//
// PREFIX.md and PREFIX.png are written (PREFIX "-" prints the table only).
// The last line sums it up for scripts:
//   playtest: rules R seeds N one_set P continues P lives_lost N
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/playtest_bot.h"
#include "content/content.h"
#include "world/world.h"

namespace {

constexpr int BAND = 256;  // pixels of garden per row of the loss table
// The number of loss causes, which sizes every per-cause array below.
constexpr int LOSSES = static_cast<int>(Loss::COUNT);

// Defaults for a run with no flags; rules and human pass unchanged to the game and the bot player.
struct RunOptions {
  int seeds = 200;
  uint32_t first = 1;
  std::string game = BUZZ_GAME_DIR;
  std::string out = "-";
  std::string title = "the garden";
  int16_t rules = RULES_ORIGINAL;
  HumanModel human;
};

const char* rules_name(int16_t rules) { return rules == RULES_GENTLE ? "gentle" : "original"; }

// A whole number in [low, high], or false. 64 bits wide, so that --first
// takes every 32-bit seed where long is 32 bits too (the ARM build).
bool number(const char* v, long long low, long long high, long long& out) {
  // errno is cleared so that an out-of-range value, which strtoll reports through ERANGE, fails.
  // The end check rejects an empty value and trailing text such as "12x".
  char* end = nullptr;
  errno = 0;
  out = std::strtoll(v, &end, 10);
  return errno == 0 && end != v && *end == '\0' && out >= low && out <= high;
}

// Returns false on an unknown flag, a bad number or a missing value. The caller then prints the
// usage.
bool parse(int argc, char** argv, RunOptions& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--visible") {
      o.human.visible = true;
      continue;
    }
    // Every flag but --visible takes the next argument as its value, so such a flag given last on
    // the line fails.
    if (i + 1 >= argc) return false;
    const char* v = argv[++i];
    long long n = 0;
    if (a == "--seeds") {
      if (!number(v, 1, 1000000, n)) return false;
      o.seeds = static_cast<int>(n);
    } else if (a == "--first") {
      // The top of the range is the largest 32-bit value, so every seed can be given.
      if (!number(v, 0, 4294967295LL, n)) return false;
      o.first = static_cast<uint32_t>(n);
    } else if (a == "--late") {
      if (!number(v, 0, HumanModel::MAX_LATE, n)) return false;
      o.human.late = static_cast<int>(n);
    } else if (a == "--hold") {
      if (!number(v, 1, 60, n)) return false;
      o.human.hold = static_cast<int>(n);
    } else if (a == "--lapse-every") {
      if (!number(v, 0, 100000, n)) return false;
      o.human.lapse_every = static_cast<int>(n);
    } else if (a == "--rules") {
      if (std::strcmp(v, "original") == 0) o.rules = RULES_ORIGINAL;
      else if (std::strcmp(v, "gentle") == 0) o.rules = RULES_GENTLE;
      else return false;
    } else if (a == "--game") o.game = v;
    else if (a == "--out") o.out = v;
    else if (a == "--title") o.title = v;
    else return false;
  }
  return true;
}

std::string clock_text(uint32_t ticks) {
  const ClockFace f = clock_face(ticks);
  char s[16];
  std::snprintf(s, sizeof s, "%d:%02d", f.minutes, f.seconds);
  return s;
}

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5)];
}

// Totals over all seeds. bands is indexed by 256 px stretch of garden and holds one loss count per
// cause; finish_times pairs each finishing seed with its ticks.
struct Summary {
  int seeds = 0, finished_first = 0, finished = 0, no_continue = 0, home_by_wind = 0;
  std::vector<double> first_reach, all_reach;
  std::vector<int> bands_total;
  std::vector<std::array<int, LOSSES>> bands;
  std::array<int, LOSSES> causes{};
  std::vector<std::pair<uint32_t, uint32_t>> finish_times;  // seed, ticks
  int total_losses = 0, game_overs = 0;
};

// reach holds one furthest x per set of lives, in play order. So the first entry is the first set
// of lives, and every entry feeds all_reach.
void add(Summary& s, const RunResult& r, int end_x) {
  ++s.seeds;
  s.finished_first += r.finished_first;
  s.finished += r.finished;
  s.home_by_wind += r.home_by_wind;
  s.game_overs += r.game_overs;
  // Counts runs that ended unfinished with a score of 0, the case where play_seed stops because no
  // CONTINUE is offered.
  if (!r.finished && r.score == 0) ++s.no_continue;
  for (size_t k = 0; k < r.reach.size(); ++k) {
    // The share is capped at 1.0 so that a bee carried past the end counts as the whole garden.
    const double share = std::min(1.0, static_cast<double>(r.reach[k]) / end_x);
    // A first set of lives that finished counts as 1.0 whatever its furthest x was.
    if (k == 0) s.first_reach.push_back(r.finished_first ? 1.0 : share);
    s.all_reach.push_back(share);
  }
  for (const LifeLost& l : r.losses) {
    // A negative x goes into band 0. For example, x 700 gives 700 / 256 = band 2, which covers 512
    // to 767. The band list grows as needed, with zeroed arrays.
    const size_t band = static_cast<size_t>(std::max(0, static_cast<int>(l.x)) / BAND);
    if (band >= s.bands.size()) s.bands.resize(band + 1, std::array<int, LOSSES>{});
    ++s.bands[band][static_cast<int>(l.cause)];
    ++s.causes[static_cast<int>(l.cause)];
    ++s.total_losses;
  }
  if (r.finished) s.finish_times.emplace_back(r.seed, r.finish_ticks);
}

// Rounded down, so that 199 of 200 never reads as all of them.
int whole_percent(int n, int of) { return of > 0 ? static_cast<int>(100LL * n / of) : 0; }

// Gives, for example, "199 (99%)" for 199 of 200.
std::string pct(int n, int of) {
  char s[32];
  std::snprintf(s, sizeof s, "%d (%d%%)", n, whole_percent(n, of));
  return s;
}

std::string report(const Summary& s, const RunOptions& o, const PlayLimits& lim, int end_x) {
  std::string out;
  char line[256];
  // Each put goes through a 256-byte buffer, so snprintf cuts off anything longer.
  auto put = [&](const char* fmt, auto... args) {
    std::snprintf(line, sizeof line, fmt, args...);
    out += line;
  };
  put("## %s: %d seeds (%u to %u)\n\n", o.title.c_str(), s.seeds, o.first, o.first + static_cast<uint32_t>(s.seeds) - 1);
  put("Rules %s. The player sees %s %d ticks late, changes what it holds at most every %d ticks", rules_name(o.rules),
      o.human.visible ? "only the view," : "a little past the view,", o.human.late, o.human.hold);
  if (o.human.lapse_every > 0) put(" and looks away for 3 ticks about every %d ticks", o.human.lapse_every);
  out += ".\n\n";
  put("Garden end at x %d. A run continues while CONTINUE is offered, at most %d times and %s of play.\n\n", end_x,
      lim.max_continues, clock_text(lim.max_ticks).c_str());
  out += "| measure | value |\n|---|---|\n";
  put("| finished on one set of lives | %s |\n", pct(s.finished_first, s.seeds).c_str());
  put("| finished with continues | %s |\n", pct(s.finished, s.seeds).c_str());
  put("| of those, carried past the end by the wind that blew the bee away | %d |\n", s.home_by_wind);
  put("| ended with nothing scored (no CONTINUE) | %d |\n", s.no_continue);
  put("| share of the garden reached, first set of lives: median / mean | %.0f%% / %.0f%% |\n",
      100 * percentile(s.first_reach, 0.5), 100 * [&] {
        double t = 0;
        for (double v : s.first_reach) t += v;
        return s.first_reach.empty() ? 0 : t / static_cast<double>(s.first_reach.size());
      }());
  put("| share reached, first set: 10th / 90th percentile | %.0f%% / %.0f%% |\n", 100 * percentile(s.first_reach, 0.1),
      100 * percentile(s.first_reach, 0.9));
  put("| share reached, every set of lives: median | %.0f%% |\n", 100 * percentile(s.all_reach, 0.5));
  put("| game overs in all | %d |\n", s.game_overs);
  put("| lives lost in all | %d |\n", s.total_losses);
  if (!s.finish_times.empty()) {
    std::vector<double> t;
    for (const auto& f : s.finish_times) t.push_back(f.second);
    put("| finishing time: fastest / median / slowest | %s / %s / %s |\n",
        clock_text(static_cast<uint32_t>(percentile(t, 0))).c_str(), clock_text(static_cast<uint32_t>(percentile(t, 0.5))).c_str(),
        clock_text(static_cast<uint32_t>(percentile(t, 1))).c_str());
  }
  out += "\nLives lost, by cause:\n\n| cause | lives | share |\n|---|---:|---:|\n";
  // Only causes that took a life are listed, so total_losses is nonzero whenever a share is
  // divided by it.
  for (int c = 0; c < LOSSES; ++c)
    if (s.causes[c]) put("| %s | %d | %.0f%% |\n", loss_name(static_cast<Loss>(c)), s.causes[c], 100.0 * s.causes[c] / s.total_losses);
  out += "\nLives lost, by stretch of the garden (bands of 256 px):\n\n| x | lives | main causes |\n|---|---:|---|\n";
  for (size_t b = 0; b < s.bands.size(); ++b) {
    int n = 0;
    for (int c : s.bands[b]) n += c;
    if (n == 0) continue;
    // Cause indices are sorted by their count in this band, largest first, and up to two causes
    // with nonzero counts are named. Ties come out in no set order.
    std::array<int, LOSSES> order;
    for (int c = 0; c < LOSSES; ++c) order[c] = c;
    std::sort(order.begin(), order.end(), [&](int a, int c) { return s.bands[b][a] > s.bands[b][c]; });
    std::string causes;
    for (int k = 0; k < 2 && s.bands[b][order[k]] > 0; ++k) {
      if (k) causes += ", ";
      causes += std::string(loss_name(static_cast<Loss>(order[k]))) + " " + std::to_string(s.bands[b][order[k]]);
    }
    // Band b covers b*256 to b*256+255, so band 2 prints as 512-767.
    put("| %zu-%zu | %d | %s |\n", b * BAND, b * BAND + BAND - 1, n, causes.c_str());
  }
  out += "\nFinishing runs (seed: time):";
  int k = 0;
  for (const auto& f : s.finish_times) {
    // Lists ten finishing runs to a line: a newline before every tenth entry, a comma before the
    // others.
    out += (k++ % 10 == 0) ? "\n" : ", ";
    out += std::to_string(f.first) + ": " + clock_text(f.second);
  }
  out += s.finish_times.empty() ? " none\n" : "\n";
  return out;
}

// ---- the plot: lives lost per 64 px of garden, stacked by cause ----

constexpr uint8_t CAUSE_COLOURS[LOSSES][3] = {
    {235, 120, 20},  {200, 40, 40},  {150, 60, 160}, {250, 180, 60}, {240, 110, 110}, {190, 140, 220},
    {120, 120, 120}, {30, 140, 60},  {40, 40, 40},   {70, 140, 230}, {160, 160, 160},
};

// Returns the lives lost under the tallest bar, or 0 when the file could not be written.
int write_plot(const std::string& path, const std::vector<LifeLost>& losses, int end_x) {
  constexpr int W = 640, H = 160, STEP = 64;
  // Rounded up so that the last partial 64 px still has a column. For example, end_x 5000 gives 79
  // columns.
  const int columns = (end_x + STEP - 1) / STEP;
  std::vector<std::array<int, LOSSES>> count(static_cast<size_t>(columns), std::array<int, LOSSES>{});
  // Starts at 1, so a run with no losses does not divide by zero, and it still returns 1 rather
  // than the 0 that signals failure.
  int most = 1;
  for (const LifeLost& l : losses) {
    // Losses before 0 or past the garden end go into the edge columns.
    const int c = std::clamp(static_cast<int>(l.x) / STEP, 0, columns - 1);
    ++count[static_cast<size_t>(c)][static_cast<int>(l.cause)];
  }
  for (const auto& c : count) {
    int n = 0;
    for (int v : c) n += v;
    most = std::max(most, n);
  }
  std::vector<uint8_t> rgb(W * H * 3, 255);
  auto dot = [&](int x, int y, const uint8_t* c) {
    if (x < 0 || x >= W || y < 0 || y >= H) return;
    std::memcpy(&rgb[static_cast<size_t>((y * W + x) * 3)], c, 3);
  };
  const uint8_t grid[3] = {225, 225, 225}, axis[3] = {0, 0, 0};
  // A vertical grid line every 1000 px of garden, scaled to the 640 px width.
  for (int gx = 0; gx < end_x; gx += 1000)
    for (int y = 0; y < H; ++y) dot(gx * W / end_x, y, grid);
  for (int c = 0; c < columns; ++c) {
    // Each column spans its scaled share of the width less one pixel, which leaves a gap between
    // bars, and is at least one pixel wide.
    const int x1 = c * STEP * W / end_x, x2 = std::max(x1 + 1, (c + 1) * STEP * W / end_x - 1);
    int y = H - 1;
    for (int cause = 0; cause < LOSSES; ++cause) {
      // Causes are stacked upward from the bottom row in Loss order. The tallest column reaches H
      // - 10 = 150 px, which leaves headroom, and integer division can shorten a stack.
      const int h = count[static_cast<size_t>(c)][cause] * (H - 10) / most;
      for (int k = 0; k < h; ++k, --y)
        for (int x = x1; x < x2; ++x) dot(x, y, CAUSE_COLOURS[cause]);
    }
  }
  for (int x = 0; x < W; ++x) dot(x, H - 1, axis);
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng reports errors by longjmp back to this setjmp. Everything is then freed and 0 is
  // returned.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return 0;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, W, H, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < H; ++y) png_write_row(png, &rgb[static_cast<size_t>(y * W * 3)]);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // A failed close, such as a write error flushed late, also returns 0.
  return std::fclose(f) == 0 ? most : 0;
}

// Colours are listed in Loss order, matching the stacking order and CAUSE_COLOURS.
std::string legend(int tallest) {
  std::string s = "\nLives lost per 64 px of garden, stacked by cause; the tallest bar is " + std::to_string(tallest) +
                  " lives, grid lines every 1,000 px. Colours:";
  char c[64];
  for (int k = 0; k < LOSSES; ++k) {
    std::snprintf(c, sizeof c, "%s %s #%02X%02X%02X", k ? "," : "", loss_name(static_cast<Loss>(k)), CAUSE_COLOURS[k][0],
                  CAUSE_COLOURS[k][1], CAUSE_COLOURS[k][2]);
    s += c;
  }
  return s + ".\n";
}

}  // namespace

int main(int argc, char** argv) {
  RunOptions o;
  if (!parse(argc, argv, o)) {
    std::fprintf(stderr,
                 "usage: playtest [--seeds N] [--first S] [--rules original|gentle] [--late TICKS] [--hold TICKS]\n"
                 "                [--lapse-every TICKS] [--visible] [--game DIR] [--out PREFIX] [--title TEXT]\n");
    return 2;
  }
  // The working directory is taken before the chdir below, so a relative --out prefix is resolved
  // against where the program was started.
  const std::string cwd = [] {
    char b[4096];
    return getcwd(b, sizeof b) ? std::string(b) : std::string(".");
  }();
  if (o.out != "-" && o.out[0] != '/') o.out = cwd + "/" + o.out;
  if (chdir(o.game.c_str()) != 0) {
    std::fprintf(stderr, "cannot enter %s\n", o.game.c_str());
    return 1;
  }
  load_sprite_file();
  load_garden_file();
  if (!Flowerbed) {
    std::fprintf(stderr, "no garden in %s\n", o.game.c_str());
    return 1;
  }
  // The Rules global is set once and holds for every seed.
  const PlayLimits limits;
  Rules = o.rules;
  Summary s;
  std::vector<LifeLost> losses;
  int end_x = 0;
  for (int i = 0; i < o.seeds; ++i) {
    const RunResult r = play_seed(o.first + static_cast<uint32_t>(i), limits, o.human);
    // The garden is built inside play_seed, so its end is read after each seed. The last seed's
    // value is the one the report and the plot use.
    end_x = garden_end_x();
    add(s, r, end_x);
    // Losses from every seed are pooled for the plot's 64 px columns.
    losses.insert(losses.end(), r.losses.begin(), r.losses.end());
  }
  const std::string text = report(s, o, limits, end_x);
  std::fputs(text.c_str(), stdout);
  int status = 0;
  if (o.out != "-") {
    const std::string png = o.out + ".png";
    // The Markdown links the image by file name alone, because the .md file is written beside the
    // .png.
    const size_t slash = png.find_last_of('/');
    const int tallest = write_plot(png, losses, end_x);
    // A failed plot still leaves the Markdown written, but the exit status is 1.
    if (tallest == 0) status = 1;
    std::string md = text + "\n![Lives lost along the garden](" + png.substr(slash + 1) + ")\n" + legend(tallest);
    FILE* f = std::fopen((o.out + ".md").c_str(), "w");
    if (!f || std::fputs(md.c_str(), f) < 0 || std::fclose(f) != 0) status = 1;
    if (status) std::fprintf(stderr, "could not write %s.md / .png\n", o.out.c_str());
  }
  // The percentages are rounded down, as in the table.
  std::printf("playtest: rules %s seeds %d one_set %d continues %d lives_lost %d\n", rules_name(o.rules), s.seeds,
              whole_percent(s.finished_first, s.seeds), whole_percent(s.finished, s.seeds), s.total_losses);
  free_content();
  return status;
}
