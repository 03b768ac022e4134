// Taps and holds as each kind of reader takes them, on a clock of the test's
// own: the readers are small models of how the menu, the name entry and play
// use the events they are given.
#include <gtest/gtest.h>

#include <vector>

#include "platform/button_shaper.h"

namespace {

constexpr uint8_t DOWN = 4, kB = 13;

struct Hold {
  uint32_t at, length;
};

// Runs passes every `period` ms from `phase` until `until`. Before each pass
// drains, the holds that began or ended by then reach the shaper, as the
// window's events do when the reader polls. `on_pass(events)` gets each drain.
template <typename Pass>
void run(Reader reader, uint32_t period, uint32_t phase, const std::vector<Hold>& holds, uint8_t button,
         uint32_t until, Pass on_pass) {
  ButtonShaper s;
  s.set_reader(reader);
  std::vector<bool> pressed(holds.size()), released(holds.size());
  for (uint32_t now = phase; now < until; now += period) {
    for (size_t i = 0; i < holds.size(); ++i) {
      if (!pressed[i] && holds[i].at <= now) {
        s.press(button, now);
        pressed[i] = true;
      }
      if (pressed[i] && !released[i] && holds[i].at + holds[i].length <= now) {
        s.release(button);
        released[i] = true;
      }
    }
    std::vector<ButtonEvent> got;
    ButtonEvent e;
    while (s.next(now, e)) got.push_back(e);
    on_pass(now, got);
  }
}

// The menu acts at every pass on the last event it has taken, even one from an
// earlier pass, when that is a press.
std::vector<uint32_t> menu_acts(uint32_t phase, const std::vector<Hold>& holds, uint32_t until = 2000,
                                uint8_t button = DOWN) {
  std::vector<uint32_t> acts;
  ButtonEvent record{0, false};
  run(Reader::step, 80, phase, holds, button, until, [&](uint32_t now, const std::vector<ButtonEvent>& got) {
    if (!got.empty()) record = got.back();
    if (record.down) acts.push_back(now);
  });
  return acts;
}

TEST(TapShaping, EveryTapMovesAMenuOnce) {
  for (uint32_t length : {20u, 30u, 60u, 100u, 150u, 200u, 250u}) {
    for (uint32_t phase = 0; phase < 80; phase += 7) {
      SCOPED_TRACE(::testing::Message() << length << " ms tap, passes at " << phase << " + 80k");
      EXPECT_EQ(menu_acts(phase, {{300, length}}).size(), 1u);
    }
  }
}

// Two taps in quick succession are two steps, even inside one pass.
TEST(TapShaping, QuickTapsAreEachTaken) {
  for (uint32_t gap : {90u, 150u, 300u}) {
    SCOPED_TRACE(gap);
    EXPECT_EQ(menu_acts(5, {{300, 40}, {300 + 40 + gap, 40}}).size(), 2u);
  }
}

// A hold steps once, then after the repeat delay once a pass until let go:
// every button alike, the last one (CLICK) too.
TEST(TapShaping, HoldRepeatsLikeKeyRepeat) {
  for (uint8_t button = 0; button < ButtonShaper::BUTTONS; ++button) {
    SCOPED_TRACE(int(button));
    const std::vector<uint32_t> acts = menu_acts(0, {{400, 900}}, 2000, button);
    ASSERT_GE(acts.size(), 6u);
    EXPECT_EQ(acts[0], 400u);
    EXPECT_GE(acts[1] - acts[0], ButtonShaper::REPEAT_DELAY);
    EXPECT_LT(acts[1] - acts[0], ButtonShaper::REPEAT_DELAY + 80);
    for (size_t i = 2; i < acts.size(); ++i) EXPECT_EQ(acts[i] - acts[i - 1], 80u);
    EXPECT_LE(acts.back(), 400u + 900u + 80u);
  }
}

std::vector<ButtonEvent> drain_at(ButtonShaper& s, uint32_t now) {
  std::vector<ButtonEvent> got;
  ButtonEvent e;
  while (s.next(now, e)) got.push_back(e);
  return got;
}

std::vector<int> presses_per_drain(ButtonShaper& s, const std::vector<uint32_t>& drains) {
  std::vector<int> out;
  for (uint32_t now : drains) {
    int presses = 0;
    for (const ButtonEvent& e : drain_at(s, now)) presses += e.down;
    out.push_back(presses);
  }
  return out;
}

// The repeat comes at the first drain 300 ms after the press, to the
// millisecond: not one drain earlier, not one later.
TEST(TapShaping, RepeatStartsAtTheDelayExactly) {
  ButtonShaper s;
  s.set_reader(Reader::step);
  s.press(DOWN, 1000);
  EXPECT_EQ(presses_per_drain(s, {1000, 1001, 1299, 1300}), (std::vector<int>{1, 0, 0, 1}));
}

// Two buttons pressed before one drain: a step reader takes one per pass (each
// press is a step of its own), play takes both in the same pass.
TEST(TapShaping, TwoPressesInOneDrain) {
  struct Case {
    Reader reader;
    std::vector<int> presses;
  };
  for (const Case& c : {Case{Reader::step, {1, 1, 0}}, Case{Reader::play, {2, 0, 0}}}) {
    SCOPED_TRACE(c.reader == Reader::step ? "step" : "play");
    ButtonShaper s;
    s.set_reader(c.reader);
    s.press(DOWN, 0);
    s.press(kB, 0);
    EXPECT_EQ(presses_per_drain(s, {0, 10, 20}), c.presses);
  }
}

// The name entry steps its letter at the start of a pass while up or down is
// held (set by a press, cleared by a release taken in an earlier pass).
TEST(TapShaping, NameEntryStepsALetterOncePerTap) {
  for (uint32_t length : {20u, 60u, 150u, 250u}) {
    for (uint32_t phase = 0; phase < 160; phase += 13) {
      SCOPED_TRACE(::testing::Message() << length << " ms tap, passes at " << phase << " + 160k");
      int steps = 0;
      bool held = false;
      run(Reader::step, 160, phase, {{500, length}}, DOWN, 2000,
          [&](uint32_t, const std::vector<ButtonEvent>& got) {
            if (held) ++steps;
            for (const ButtonEvent& e : got) held = e.down;
          });
      EXPECT_EQ(steps, 1);
    }
  }
}

// Play: a tap of fire is seen by at least one pass; a held direction is down
// at every pass while it is held, with no repeats.
TEST(TapShaping, PlaySeesTapsAndHolds) {
  for (uint32_t length : {1u, 20u, 54u}) {
    SCOPED_TRACE(length);
    int firing_passes = 0;
    bool firing = false;
    run(Reader::play, 55, 3, {{300, length}}, kB, 1000, [&](uint32_t, const std::vector<ButtonEvent>& got) {
      for (const ButtonEvent& e : got) firing = e.down;
      if (firing) ++firing_passes;
    });
    EXPECT_GE(firing_passes, 1);
  }
  int presses = 0, down_passes = 0;
  bool down = false;
  run(Reader::play, 55, 3, {{300, 1000}}, DOWN, 2000, [&](uint32_t now, const std::vector<ButtonEvent>& got) {
    for (const ButtonEvent& e : got) {
      presses += e.down;
      down = e.down;
    }
    if (now >= 300 && now < 1300) {
      EXPECT_TRUE(down) << now;
    }
    down_passes += down;
  });
  EXPECT_EQ(presses, 1);
  EXPECT_GE(down_passes, 18);
}

// A button held from one screen into the next (B on START BUZZING into the
// garden menu) is let go for the new menu and never repeats there.
TEST(TapShaping, HoldIntoTheNextMenuDoesNotRepeat) {
  ButtonShaper s;
  ButtonEvent e;
  s.set_reader(Reader::step);
  s.press(kB, 0);
  ASSERT_TRUE(s.next(0, e));  // the first menu takes the choice and returns
  s.set_reader(Reader::step);  // the next menu opens with B still held
  EXPECT_FALSE(s.next(0, e));
  for (uint32_t now = 80; now < 2000; now += 80) {
    while (s.next(now, e)) EXPECT_FALSE(e.down) << now;
  }
  s.release(kB);
  s.press(kB, 2000);  // pressed anew, it acts and repeats as ever
  int presses = 0;
  for (uint32_t now = 2000; now < 2500; now += 80) {
    while (s.next(now, e)) presses += e.down;
  }
  EXPECT_GE(presses, 3);
}

// Throwing the queue away (the waits' settling) leaves nothing to act on
// later: a tap is gone, a button still held is only let go.
TEST(TapShaping, DroppedPressesNeverAct) {
  ButtonShaper s;
  ButtonEvent e;
  s.set_reader(Reader::step);
  s.press(DOWN, 0);
  s.release(DOWN);
  s.press(kB, 0);
  s.drop_queued();
  std::vector<bool> downs;
  for (uint32_t now = 80; now < 1500; now += 80) {
    while (s.next(now, e)) downs.push_back(e.down);
  }
  EXPECT_EQ(downs, std::vector<bool>{false});
}

// A press that a step reader let go of early says nothing more when the
// player lets go; one still held when play takes over is let go once.
TEST(TapShaping, ReadersChangeHands) {
  ButtonShaper s;
  ButtonEvent e;
  s.set_reader(Reader::step);
  s.press(kB, 0);
  ASSERT_TRUE(s.next(0, e));
  EXPECT_TRUE(e.down);
  EXPECT_FALSE(s.next(0, e));
  ASSERT_TRUE(s.next(80, e));  // let go for the menu while still held
  EXPECT_FALSE(e.down);
  EXPECT_FALSE(s.next(80, e));
  s.set_reader(Reader::play);
  s.release(kB);
  EXPECT_FALSE(s.next(100, e));
  s.press(DOWN, 100);
  ASSERT_TRUE(s.next(100, e));
  s.clear();  // a pause: the reader is told the direction is let go
  EXPECT_FALSE(s.next(100, e));
  ASSERT_TRUE(s.next(150, e));
  EXPECT_EQ(e.button, DOWN);
  EXPECT_FALSE(e.down);
  s.release(DOWN);
  EXPECT_FALSE(s.next(200, e));
}

}  // namespace
