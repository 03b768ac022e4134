// A tap, a hold and a repeat as each of the game's readers needs them.
#include "platform/button_shaper.h"

void ButtonShaper::set_reader(Reader reader) {
  reader_ = reader;
  if (reader != Reader::step) return;
  for (int b = 0; b < BUTTONS; ++b) spent_[b] = held_[b];
}

void ButtonShaper::press(uint8_t button, uint32_t now) {
  if (button >= BUTTONS || held_[button]) return;
  held_[button] = true;
  spent_[button] = false;
  held_since_[button] = now;
  queue_.push_back({button, true});
}

// A release the reader has no press for (a step press already let go) says nothing.
void ButtonShaper::release(uint8_t button) {
  if (button >= BUTTONS || !held_[button]) return;
  held_[button] = false;
  if (shown_down_[button] || queued(button)) queue_.push_back({button, false});
}

bool ButtonShaper::queued(uint8_t button) const {
  for (const ButtonEvent& e : queue_)
    if (e.button == button) return true;
  return false;
}

// A step reader's buttons that are still held: let go after the drain that
// saw the press, pressed again at every drain once the repeat delay is over.
// They queue behind what the player did since, so a repeat never hides a
// new press.
void ButtonShaper::start_drain(uint32_t now) {
  ++drain_;
  if (reader_ != Reader::step) return;
  for (uint8_t b = 0; b < BUTTONS; ++b) {
    if (!held_[b] || queued(b)) continue;
    if (shown_down_[b] && shown_in_[b] < drain_) queue_.push_back({b, false});
    if (!spent_[b] && now - held_since_[b] >= REPEAT_DELAY) queue_.push_back({b, true});
  }
}

bool ButtonShaper::next(uint32_t now, ButtonEvent& out) {
  if (!in_drain_) {
    in_drain_ = true;
    start_drain(now);
  }
  const bool end = close_drain_ || queue_.empty() ||
                   // never a press and its release in one drain: the pass would not see it
                   (!queue_.front().down && shown_down_[queue_.front().button] &&
                    shown_in_[queue_.front().button] == drain_);
  if (end) {
    in_drain_ = false;
    close_drain_ = false;
    return false;
  }
  out = queue_.front();
  queue_.pop_front();
  shown_down_[out.button] = out.down;
  if (out.down) {
    shown_in_[out.button] = drain_;
    close_drain_ = reader_ == Reader::step;
  }
  return true;
}

void ButtonShaper::drop_queued() {
  for (const ButtonEvent& e : queue_) shown_down_[e.button] = e.down;
  queue_.clear();
  for (int b = 0; b < BUTTONS; ++b) spent_[b] = held_[b];
}

void ButtonShaper::clear() {
  queue_.clear();
  for (uint8_t b = 0; b < BUTTONS; ++b) {
    held_[b] = false;
    if (shown_down_[b]) queue_.push_back({b, false});
  }
}
