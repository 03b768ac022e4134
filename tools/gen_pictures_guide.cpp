// The guide book: a cover, seven printed pages and the back cover on which
// the game lists the top ten.
#include <SDL.h>

#include <algorithm>
#include <string>

#include "tools/gen.h"
#include "world/numbers.h"
#include "tools/text_art.h"
#include "tools/text_pages.h"

namespace {

// Ink colours for body text, page headings and the note boxes.
const Rgb PRINT(52, 36, 24);
const Rgb HEADING(150, 60, 20);
const Rgb NOTE(30, 70, 130);
constexpr int MARGIN = 22;
// Body paragraphs run from MARGIN to SCREEN_W − MARGIN.
constexpr int TEXT_WIDTH = SCREEN_W - 2 * MARGIN;
// Line height in pixels for body paragraphs and note boxes.
constexpr int LINE = 10;

Lettering body() {
  Lettering l;
  l.ink = PRINT;
  return l;
}

// The small face, used for captions, card text and top-ten ranks.
Lettering tiny(Rgb ink = PRINT) {
  Lettering l;
  l.face = Face::Tiny;
  l.ink = ink;
  return l;
}

// A page heading with a row of little honeycomb cells under it.
void heading(SDL_Surface* s, const std::string& title) {
  Lettering l;
  l.face = Face::Tall;
  l.scale = 2;
  l.ink = HEADING;
  l.shadow = Rgb(230, 200, 140);
  // The title is centred at y 18 and the row of cells sits at y 43, below it.
  paint_text_centred(s, SCREEN_W / 2, 18, title, l);
  // The row is 20 px wider than the title, with one cell every 10 px from centre − w/2 to centre +
  // w/2.
  const int w = text_width(l, title) + 20;
  for (int x = SCREEN_W / 2 - w / 2; x <= SCREEN_W / 2 + w / 2; x += 10)
    paint_hexagon(s, x, 43, 3, Rgb(236, 180, 60), Rgb(150, 100, 40));
}

int paragraph(SDL_Surface* s, int y, const std::string& text, int x = MARGIN, int width = TEXT_WIDTH) {
  // Returns the y just past the paragraph plus a 4 px gap, so calls can be chained down the page.
  return paint_paragraph(s, x, y, width, text, body(), LINE) + 4;
}

// A tinted note box with a bold title line.
int note(SDL_Surface* s, int x, int y, int w, const std::string& title, const std::string& text) {
  Lettering t = body();
  t.ink = NOTE;
  Lettering b = t;
  b.ink = PRINT;
  // Painted at x −1000 only to get the height the text will take. The box has to be drawn before
  // the real text, or it would cover it.
  const int lines_end = paint_paragraph(s, -1000, y, w - 12, text, b, LINE);  // measure only
  // Leaves 16 px above the text for the title and 4 px below it.
  const int h = lines_end - y + 20;
  fill_round_rect(s, x, y, w, h, 5, Rgb(120, 150, 190));
  fill_round_rect(s, x + 1, y + 1, w - 2, h - 2, 4, Rgb(226, 236, 240));
  paint_text(s, x + 6, y + 5, title, t);
  paint_paragraph(s, x + 6, y + 16, w - 12, text, b, LINE);
  // Returns the y 6 px below the box so the next item can start there.
  return y + h + 6;
}

void cover(SDL_Surface* s) {
  paint_sky(s, 0, 240, Rgb(100, 170, 240), Rgb(210, 236, 250));
  paint_sun(s, 270, 46, 16);
  paint_cloud(s, 56, 120, 11);
  paint_cloud(s, 250, 112, 8);
  paint_hill(s, 190, 7, 160.0, 0.5, Rgb(120, 190, 90));
  paint_hill(s, 204, 6, 100.0, 2.4, Rgb(80, 160, 60));
  GenRandom rnd(0xC0E4u);
  paint_grass(s, 214, rnd, Rgb(50, 130, 40));
  const Rgb petals[] = {Rgb(240, 80, 110), Rgb(255, 255, 255), Rgb(170, 110, 230), Rgb(255, 150, 40)};
  for (int k = 0; k < 9; ++k) {
    // Each flower sits in its own 36 px slot plus a jitter of up to 7 px, starting at x 20.
    const int x = 20 + k * 36 + rnd.below(8);  // one roll a statement: argument order is the compiler's
    paint_flower(s, x, 226, 20 + rnd.below(26), 5, petals[k % 4], Rgb(255, 200, 40));
  }
  paint_logo(s, 160, 26, "BUZZ", 5, Rgb(255, 236, 80), Rgb(245, 150, 20), Rgb(40, 20, 6));
  paint_bee(s, 160, 164, 56);
  Lettering l;
  l.face = Face::Tall;
  l.scale = 2;
  l.ink = Rgb(255, 255, 255);
  l.outline = Rgb(110, 40, 20);
  fill_round_rect(s, 82, 84, 156, 28, 6, Rgb(180, 60, 30));
  paint_text_centred(s, 160, 89, "GUIDE BOOK", l);
  // the booklet's spine and frame
  fill_rect(s, 0, 0, 8, 240, Rgb(150, 70, 20));
  fill_rect(s, 8, 0, 2, 240, Rgb(230, 170, 70));
  // The semi-transparent white frame starts just right of the spine strips, which cover x 0 to 9.
  frame_rect(s, 12, 4, 304, 232, Rgb(255, 255, 255, 160));
}

void foreword(SDL_Surface* s) {
  paint_paper(s, 1);
  heading(s, "FOREWORD");
  // Paragraphs are chained, each starting where the last one returned.
  int y = paragraph(s, 56,
                    "THE GARDEN IS IN FULL BLOOM AND THE HIVE IS HUNGRY. YOU ARE BUZZ, A SMALL BEE WITH A LONG "
                    "TONGUE AND A QUICK STING.");
  y = paragraph(s, y,
                "FLY THE LENGTH OF THE GARDEN AND SIP THE POLLEN BUDS ON YOUR WAY. NOT EVERY BUD IS FRIENDLY: "
                "SOME SHOOT, SOME DROP SEEDS, SOME PUFF, AND THE SNAPPERS BITE.");
  y = paragraph(s, y,
                "AT THE FAR END A SPIDER HAS SPUN HER WEB BESIDE THE WAY HOME. SLIP PAST HER AND THE HIVE WILL "
                "WRITE YOUR NAME AMONG THE TOP TEN BUZZERS.");
  Lettering sign = body();
  sign.ink = HEADING;
  // The sign line goes 2 px below the last paragraph.
  paint_text(s, 120, y + 2, "HAPPY BUZZING!", sign);
  for (int k = 0; k < 5; ++k)
    paint_flower(s, 40 + k * 24, 222, 16 + (k % 3) * 6, 4, k % 2 ? Rgb(240, 90, 120) : Rgb(170, 110, 230),
                 Rgb(255, 200, 40));
  paint_bee(s, 262, 200, 40);
}

void toc_line(SDL_Surface* s, int y, const std::string& title, const std::string& page) {
  Lettering l = body();
  paint_text(s, 40, y, title, l);
  // The title starts at x 40 and the page label is right-aligned to end at x 280.
  const int end = 40 + text_width(l, title) + 4, right = 280 - text_width(l, page);
  // The dotted leader puts one dot every 4 px and stops 4 px short of the page label.
  for (int x = end; x < right - 4; x += 4) put_pixel(s, x, y + 6, Rgb(150, 110, 60));
  paint_text(s, right, y, page, l);
}

void toc(SDL_Surface* s) {
  paint_paper(s, 2);
  heading(s, "CONTENTS");
  const char* rows[][2] = {{"FOREWORD", "1"}, {"CONTENTS", "2"}, {"THE BEE", "3"}, {"ACTIONS AND CONTROLS", "4"},
                           {"THE BUDS", "5"}, {"THE SPIDER AND HER WEB", "6"}, {"SCORING AND LIVES", "7"},
                           {"TOP TEN BUZZERS", "BACK"}};
  int y = 56;
  for (const auto& r : rows) {
    toc_line(s, y, r[0], r[1]);
    // Rows are 13 px apart, and the note goes 6 px below the last one.
    y += 13;
  }
  note(s, 30, y + 6, 260, "TURNING THE PAGES",
       "A, B, X, Y OR L TURN TO THE NEXT PAGE. R TURNS BACK. SELECT CLOSES THE BOOK.");
}

void the_bee(SDL_Surface* s) {
  paint_paper(s, 3);
  heading(s, "THE BEE");
  fill_round_rect(s, 20, 52, 130, 92, 6, Rgb(150, 200, 240));
  fill_round_rect(s, 22, 54, 126, 88, 5, Rgb(200, 228, 250));
  // If the game's own bee frame cannot be fitted, a painted bee is centred in the box instead.
  if (!paint_game_bee_fit(s, BUG_FLYING, 22, 54, 126, 88)) paint_bee(s, 88, 104, 70);
  // The text column starts at x 158, right of the 130 px picture box, and is 140 px wide.
  int y = paragraph(s, 54,
                    "THIS IS BUZZ. THE STICK STEERS HER UP, DOWN, LEFT, RIGHT AND ON THE DIAGONALS.",
                    158, 140);
  y = paragraph(s, y + 2, "THE GARDEN SCROLLS BY ON ITS OWN. TIME AND SCORE SHOW AT THE TOP.", 158, 140);
  // Keeps the note below the picture box, which ends at y 144.
  y = std::max(y, 152);
  note(s, 20, y, 280, "MIND THE SWALLOWS UP TOP! IT ENDS YOUR RUN",
       "FLY OUT OVER THE TOP OF THE GARDEN, OR TOO FAR SIDEWAYS IN ITS TOP BAND (THE TOP THIRD OF THE "
       "SCREEN), AND A SWALLOW CARRIES YOU OFF: ALL YOUR LIVES ARE GONE.");
}

void control_row(SDL_Surface* s, int y, const std::string& key, const std::string& what) {
  Lettering k = body();
  k.ink = Rgb(255, 255, 255);
  const int w = text_width(k, key) + 8;
  // The dark key cap is the key's text width plus 8, drawn 2 px above the text baseline.
  fill_round_rect(s, 24, y - 2, w, 11, 3, Rgb(90, 60, 40));
  paint_text(s, 28, y, key, k);
  paint_text(s, 96, y, what, body());
}

void controls(SDL_Surface* s) {
  paint_paper(s, 4);
  heading(s, "ACTIONS AND CONTROLS");
  const char* rows[][2] = {{"STICK", "STEER THE BEE"},          {"A", "SIP WITH THE TONGUE"},
                           {"B", "FIRE STRAIGHT AHEAD"},        {"Y", "FIRE UP AND AHEAD"},
                           {"X", "FIRE DOWN AND AHEAD"},        {"START", "GO ON PAST A PICTURE"},
                           {"SELECT", "BACK TO THE MAIN MENU"}, {"L R", "TURN THE GUIDE PAGES"},
                           {"VOL + -", "LOUDER OR SOFTER"}};
  // Nine rows from y 52 at 12 px each leave y at 160 for the menu line and the note.
  int y = 52;
  for (const auto& r : rows) {
    control_row(s, y, r[0], r[1]);
    y += 12;
  }
  paint_game_bee_fit(s, BUG_FIRE_AHEAD, 236, 54, 70, 60, 1);
  Lettering small = tiny();
  paint_text(s, 96, y, "IN MENUS: Y UP  A DOWN  B CHOOSE  X BACK", small);
  note(s, 20, y + 10, 280, "ON A KEYBOARD",
       "ARROWS STEER, A B X Y KEYS AND A PAD'S A B X Y BUTTONS AS PRINTED, SPACE FIRES, RETURN IS START, "
       "ESCAPE IS SELECT, P PAUSES.");
}

struct BudCard {
  int sprite;
  const char* name;
  const char* what;
};

// Each card is 66×80: a 60×40 sprite area at the top, the name at +47 and the wrapped caption from
// +57 with 7 px lines.
void bud_card(SDL_Surface* s, int x, int y, const BudCard& c) {
  fill_round_rect(s, x, y, 66, 80, 5, Rgb(190, 160, 110));
  fill_round_rect(s, x + 1, y + 1, 64, 78, 4, Rgb(252, 246, 228));
  paint_sprite_fit(s, c.sprite, 0, x + 3, y + 3, 60, 40, 1);
  Lettering n = tiny(HEADING);
  paint_text_centred(s, x + 33, y + 47, c.name, n);
  paint_paragraph(s, x + 4, y + 57, 60, c.what, tiny(), 7);
}

void buds(SDL_Surface* s) {
  paint_paper(s, 5);
  heading(s, "THE BUDS");
  const BudCard cards[] = {
      {20, "SHOOTER", "SPITS SEEDS. STINGS"},
      {22, "DROPPER", "DROPS SEEDS. STINGS"},
      {23, "PUFFER", "PUFFS SPORES. STINGS"},
      {24, "POLLEN BUD", "SIP IT FOR 25 POINTS"},
      {25, "BIG POLLEN", "SIP IT FOR 50 POINTS"},
      {26, "SNAPPER", "DRAGS YOU HOME: EVERY LIFE GONE"},
      {27, "SPIDER HOME", "FLY PAST IT TO FINISH"},
  };
  for (int k = 0; k < 7; ++k) {
    // The first four cards fill the top row and the last three the second row.
    const int row = k / 4, col = k % 4;
    // Row 0 starts at 21 (cards at 21, 92, 163, 234). Row 1 starts at 56, so its three cards end
    // at 264 and leave 56 px on each side.
    const int x = row == 0 ? 21 + col * 71 : 56 + col * 71;
    bud_card(s, x, 48 + row * 82, cards[k]);
  }
  paint_text_centred(s, SCREEN_W / 2, 212, "TOUCHING A PLANT BUD COSTS A LIFE EVERY MOMENT.", tiny(HEADING));
  paint_text_centred(s, SCREEN_W / 2, 220, "STINGERS KNOCK BUDS ASIDE AND STOP THEIR SHOTS.", tiny());
}

// The web as it hangs at the spider's home, from the game's own strand table.
void paint_web(SDL_Surface* s, int x, int y, double k) {
  // Each row gives two outer points and an anchor (the last pair). Both outer points are joined to
  // the anchor.
  const int strands[6][6] = {{18, 38, 40, 39, 28, 71},   {46, 70, 49, 107, 32, 93}, {50, 115, 46, 159, 35, 132},
                             {15, 207, 42, 203, 28, 154}, {9, 124, 12, 157, 22, 133}, {12, 68, 8, 115, 22, 94}};
  // Scales table coordinates by k about the given origin.
  auto px = [&](int v) { return x + static_cast<int>(v * k); };
  auto py = [&](int v) { return y + static_cast<int>(v * k); };
  const Rgb silk(255, 255, 255);
  // Starts at the last strand's anchor (22, 94), so the links from anchor to anchor close into a
  // ring.
  int hx = 22, hy = 94;
  for (const auto& t : strands) {
    draw_line(s, px(t[0]), py(t[1]), px(t[4]), py(t[5]), silk);
    draw_line(s, px(t[2]), py(t[3]), px(t[4]), py(t[5]), silk);
    draw_line(s, px(hx), py(hy), px(t[4]), py(t[5]), silk);
    hx = t[4], hy = t[5];
  }
  // The anchors are drawn after every line so that no silk crosses over them.
  for (const auto& t : strands) {
    fill_circle(s, px(t[4]), py(t[5]), 3, Rgb(200, 40, 40));
    fill_circle(s, px(t[4]), py(t[5]), 1, Rgb(255, 230, 230));
  }
}

void spider(SDL_Surface* s) {
  paint_paper(s, 6);
  heading(s, "THE SPIDER AND HER WEB");
  fill_round_rect(s, 20, 52, 96, 168, 6, Rgb(40, 50, 60));
  fill_gradient(s, 22, 54, 92, 164, Rgb(60, 80, 110), Rgb(40, 90, 60));
  // The web is scaled to 0.76 so it fits the dark panel that starts at x 22.
  paint_web(s, 46, 58, 0.76);
  paint_game_spider_fit(s, 24, 54, 88, 40, 1);
  // The text column starts at x 124, right of the 96 px panel, and is 176 px wide.
  int y = paragraph(s, 54,
                    "AT THE FAR END THE SPIDER GUARDS HER HOME. ONCE SHE SEES YOU SHE CREEPS NEAR. FLY BELOW "
                    "HER AND SHE DROPS ON YOU: EVERY LIFE AT ONCE.",
                    124, 176);
  y = paragraph(s, y, "STING HER AND SHE RUNS HOME FOR A WHILE.", 124, 176);
  y = paragraph(s, y,
                "HER WEB HANGS ON SIX STRANDS. STINGERS BREAK THEM: FIVE HITS ON A RED ANCHOR SNAP A STRAND.",
                124, 176);
  note(s, 124, y, 176, "BREAK ALL SIX", "AND SHE FALLS TO THE GROUND FOR THE REST OF THE GARDEN.");
}

// The lives display as the game draws it, scaled up: the caterpillar's
// head, then one green segment a life.
void paint_caterpillar(SDL_Surface* s, int x, int y, int lives, int scale) {
  const GenFrame head = generated_frame(SPRITE_LIVES, 0);
  // The head is drawn only when a generated sheet exists and the lives frame is non-empty. The
  // segments are drawn either way.
  if (generated_sheet() && head.w > 0) blit_frame(s, generated_sheet(), head, x, y, scale);
  for (int i = 0; i < lives; ++i) {
    // Segment i is centred 9·(i+1)·scale right of x. With scale 2 and five lives, the centres are
    // x+18 to x+90, at y+26.
    const int cx = x + (9 + 9 * i) * scale, cy = y + 13 * scale;
    // Each segment is a black disc with a green disc one unit smaller inside it, which leaves a
    // black rim.
    fill_circle(s, cx, cy, 4 * scale, Rgb(0, 0, 0));
    fill_circle(s, cx, cy, 3 * scale, Rgb(27, 188, 27));
  }
}

void scoring(SDL_Surface* s) {
  paint_paper(s, 7);
  heading(s, "SCORING AND LIVES");
  // The pollen bud and big pollen sprites sit left of the text, which starts at x 84.
  paint_sprite_fit(s, 24, 0, 16, 60, 24, 24, 1);
  paint_sprite_fit(s, 25, 0, 42, 52, 36, 36, 1);
  int y = paragraph(s, 54,
                    "ONLY SIPPING POLLEN SCORES: 25 POINTS FOR A POLLEN BUD, 50 FOR A BIG ONE, ONCE EACH. EACH "
                    "ONE SIPPED GIVES A LIFE, UP TO FIVE.",
                    84, 216);
  // Keeps the lives panel below the big pollen sprite, which ends at y 88.
  y = std::max(y, 92);
  fill_round_rect(s, 20, y, 280, 40, 5, Rgb(150, 190, 120));
  fill_round_rect(s, 21, y + 1, 278, 38, 4, Rgb(224, 240, 210));
  // Draws five lives at double scale inside the 40 px panel.
  paint_caterpillar(s, 24, y + 3, 5, 2);
  Lettering name = body();
  name.ink = HEADING;
  paint_text(s, 130, y + 4, "THE CATERPILLAR", name);
  paint_paragraph(s, 130, y + 14, 166, "YOUR LIVES. BOTTOM LEFT. ONE GREEN SEGMENT A LIFE. YOU START WITH FIVE. A STING COSTS ONE.",
                  tiny(), 8);
  // Moves past the 40 px panel plus a 4 px gap.
  y += 44;
  y = paragraph(s, y,
                "OUT OF LIVES? ONCE YOU HAVE SCORED, THE GARDEN MENU'S CONTINUE TAKES YOU BACK TO THE LAST "
                "CHECKPOINT. NO SCORE, NO CONTINUE.");
  note(s, 20, y, 280, "HOME TO THE HIVE", "FLY PAST THE SPIDER'S HOME TO FINISH. A GOOD RESULT ENTERS THE TOP TEN.");
}

// The game lists the ten best over the pale panel: small print at x 105,
// one line every 10 pixels from y 34.
void back_cover(SDL_Surface* s) {
  paint_sky(s, 0, 240, Rgb(70, 120, 200), Rgb(190, 220, 245));
  paint_hill(s, 176, 6, 140.0, 1.2, Rgb(120, 190, 90));
  paint_hill(s, 192, 5, 90.0, 0.3, Rgb(80, 160, 60));
  GenRandom rnd(0xBAC4u);
  paint_grass(s, 206, rnd, Rgb(50, 130, 40));
  for (int k = 0; k < 8; ++k) {
    const int x = 14 + k * 40 + rnd.below(10);
    paint_flower(s, x, 222, 14 + rnd.below(20), 4, k % 2 ? Rgb(255, 255, 255) : Rgb(240, 90, 120), Rgb(255, 200, 40));
  }
  fill_round_rect(s, 86, 4, 152, 144, 8, Rgb(110, 70, 30));
  fill_round_rect(s, 88, 6, 148, 140, 7, Rgb(250, 242, 220));
  Lettering t;
  t.face = Face::Tall;
  t.ink = HEADING;
  paint_text_centred(s, 162, 12, "TOP TEN BUZZERS", t);
  // A dotted rule under the title, one dot every 8 px.
  for (int x = 100; x <= 224; x += 8) put_pixel(s, x, 25, Rgb(190, 150, 90));
  Lettering rank = tiny(Rgb(170, 130, 80));
  for (int i = 0; i < 10; ++i) {
    const std::string n = std::to_string(i + 1);
    // Rank numbers are right-aligned to end at x 102, on the same 10 px rows from y 34 as the
    // game's list.
    paint_text(s, 102 - text_width(rank, n), 34 + 10 * i, n, rank);
  }
  paint_bee(s, 44, 86, 46);
  paint_bee(s, 280, 112, 30);
  Lettering l;
  l.ink = Rgb(255, 255, 255);
  l.shadow = Rgb(40, 60, 40);
  paint_text_centred(s, 160, 228, "HUMMING GARDEN GAMES", l);
  // Thin spine strips at both edges, unlike the cover's single wide spine.
  fill_rect(s, 0, 0, 2, 240, Rgb(150, 70, 20));
  fill_rect(s, 318, 0, 2, 240, Rgb(150, 70, 20));
}

}  // namespace

bool gen_guide_pages(const std::string& dir) {
  const struct {
    const char* name;
    void (*paint)(SDL_Surface*);
  } pages[] = {{"cover", cover},     {"foreword", foreword}, {"toc", toc},       {"page1", the_bee},
               {"page2", controls},  {"page3", buds},        {"page4", spider},  {"page5", scoring},
               {"backpage", back_cover}};
  for (const auto& p : pages)
    if (!write_screen_picture(dir + "/bmp/" + p.name + ".png", p.paint)) return false;
  return true;
}
