// Turns the desktop's held buttons into the press and release events each
// reader of the game expects, so that a tap acts once and a hold repeats
// like desktop key repeat. Pure bookkeeping over a clock in milliseconds;
// knows nothing of SDL.
//
// Readers take events in drains: calls to next() until it says there is
// nothing more. A drain is one pass of a reader.
#pragma once

#include <cstdint>
#include <deque>

// Which reader is taking events.
enum class Reader : uint8_t {
  // Play: a held button stays down for as long as it is held; a tap's release
  // waits for the drain after its press, so at least one pass sees it.
  play,
  // Menus, the guide, the name entry and the waits: a press acts in exactly
  // one drain and is let go in the next; after the repeat delay a button
  // still held is pressed again at every drain.
  step,
};

struct ButtonEvent {
  uint8_t button;
  bool down;
};

class ButtonShaper {
 public:
  static constexpr int BUTTONS = 19;
  static constexpr uint32_t REPEAT_DELAY = 300;  // ms from a press to its first repeat

  // A step reader starting (a menu opening, a wait beginning) does not repeat
  // the buttons already held: a choice held into the next screen must not
  // choose there too. They repeat again once let go and pressed anew.
  void set_reader(Reader reader);
  Reader reader() const { return reader_; }

  // The player's hold on `button` begins or ends (already counted over every
  // key and pad control that holds it).
  void press(uint8_t button, uint32_t now);
  void release(uint8_t button);
  // The next event for the reader, or false at the end of a drain.
  bool next(uint32_t now, ButtonEvent& out);
  // Throws away what is queued, as if the reader had taken it: buttons still
  // held then neither act nor repeat until pressed anew.
  void drop_queued();
  // Forgets everything queued and held; the reader is sent the release of
  // every button it last saw pressed.
  void clear();

 private:
  void start_drain(uint32_t now);
  bool queued(uint8_t button) const;

  Reader reader_ = Reader::play;
  std::deque<ButtonEvent> queue_;
  uint64_t drain_ = 0;
  bool in_drain_ = false;
  bool close_drain_ = false;   // a step press ends its drain
  bool held_[BUTTONS] = {};
  bool shown_down_[BUTTONS] = {};   // what the reader last saw
  uint64_t shown_in_[BUTTONS] = {}; // the drain that delivered the last press
  uint32_t held_since_[BUTTONS] = {};
  bool spent_[BUTTONS] = {};        // held since before the reader began: no repeat
};
