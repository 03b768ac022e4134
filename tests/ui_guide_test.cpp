// Turning the guide's pages: the codes of the page-turn reader applied to
// the current page.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "shell/shell.h"

namespace {

constexpr int16_t ON = 1, BACK = -1, CLOSE = -2;

TEST(Guide, TurnsWrapBothWaysAndCloseFromAnyPage) {
  struct Case {
    int16_t page, code, next;
  };
  const Case cases[] = {
      {0, ON, 1}, {7, ON, 8}, {8, ON, 0}, {0, BACK, 8}, {1, BACK, 0}, {8, BACK, 7},
      {0, CLOSE, -1}, {4, CLOSE, -1}, {8, CLOSE, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "page " << c.page << " code " << c.code);
    EXPECT_EQ(next_guide_page(c.page, c.code), c.next);
  }
}

TEST(Guide, ScriptedReading) {
  // Back from the cover to the back cover, round the whole book forward.
  int16_t page = 0;
  std::vector<int16_t> shown{page};
  for (int16_t code : std::initializer_list<int16_t>{BACK, ON, ON, BACK, BACK, BACK}) shown.push_back(page = next_guide_page(page, code));
  EXPECT_EQ(shown, (std::vector<int16_t>{0, 8, 0, 1, 0, 8, 7}));
  for (int i = 0; i < 9; ++i) page = next_guide_page(page, ON);
  EXPECT_EQ(page, 7);
}

}  // namespace
