// The guide: a book of nine full-screen pages turned with the controller,
// wrapping around both ways; the back cover carries the top-ten table.
#include <SDL.h>
#include <SDL_gfxPrimitives.h>

#include "content/content.h"
#include "draw/draw.h"
#include "shell/shell.h"

namespace {

constexpr int16_t PAGE_COUNT = 9;
constexpr int16_t BACK_COVER = PAGE_COUNT - 1;
constexpr int16_t TURN_BACK = -1;
constexpr int16_t TURN_ON = 1;

// Every turn loads its page again; no page stays in memory.
constexpr const char* PAGES[PAGE_COUNT] = {
    "bmp/cover.png", "bmp/foreword.png", "bmp/toc.png",   "bmp/page1.png",    "bmp/page2.png",
    "bmp/page3.png", "bmp/page4.png",    "bmp/page5.png", "bmp/backpage.png",
};

}  // namespace

// The page a turn code leads to from `page`, or -1 when the code closes the book.
int16_t next_guide_page(int16_t page, int16_t code) {
  if (code == TURN_ON) return page >= BACK_COVER ? 0 : static_cast<int16_t>(page + 1);
  if (code == TURN_BACK) return page <= 0 ? BACK_COVER : static_cast<int16_t>(page - 1);
  return code < 0 ? -1 : page;
}

void run_guide() {
  int16_t page = 0;
  while (page >= 0) {
    show_picture(screen, PAGES[page]);
    if (page == BACK_COVER) draw_top_ten(screen);
    page = next_guide_page(page, wait_for_page_turn());
  }
  // Blanked for whatever is drawn next; shown at the next flip.
  boxRGBA(screen, 0, 0, 319, 239, 0, 0, 0, 255);
}
