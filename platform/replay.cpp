// The input side of recording and replaying a run.
#include "platform/replay.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "platform/platform.h"

namespace {

// Live mode neither records nor plays back; only start_recording and start_playback move the state
// out of it.
enum class Mode : uint8_t { live, record, play };

Mode mode = Mode::live;
bool skip_sleeps = false;
// Polls of the input counted from the start of a recording or a playback; every recorded event
// carries the count at which it was taken.
uint64_t polls = 0;
ReplayWriter writer;
Replay replay;
// The index in replay.events of the next event to hand out.
size_t next_event = 0;
// Without an end record, the poll just after the last event's, or 0 when there are no events, so
// the first poll closes the window.
uint64_t leave_at = 0;  // the poll at which a replay is over

// How often a fast replay looks at its window: enough to see it closed.
constexpr uint64_t FAST_WINDOW_LOOK = 256;

// Presses and releases become button events of joystick 0, a quit becomes SDL_QUIT, and any other
// kind comes back as the world-dump user event.
SDL_Event event_of(const ReplayEvent& r) {
  SDL_Event e{};
  switch (r.kind) {
    case ReplayKind::press:
    case ReplayKind::release:
      e.type = r.kind == ReplayKind::press ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
      e.jbutton.type = e.type;
      e.jbutton.which = 0;
      e.jbutton.button = r.button;
      e.jbutton.state = r.kind == ReplayKind::press ? SDL_PRESSED : SDL_RELEASED;
      break;
    case ReplayKind::quit: e.type = SDL_QUIT; break;
    default:
      e.type = SDL_USEREVENT;
      e.user.type = SDL_USEREVENT;
      e.user.code = WORLD_DUMP_EVENT;
      break;
  }
  return e;
}

// The window of a replay still closes; nothing else the player does counts.
bool hash_frames = false;
// A line is printed only when the hash differs from the last one printed, so an unchanged screen
// adds nothing.
uint64_t last_frame_hash = 0;

// Only the first w * BytesPerPixel bytes of each row are hashed, never the padding up to the
// pitch. A row of 321 pixels at 2 bytes is 642 bytes: 80 eight-byte words, then 2 single bytes.
// The memcpy reads words at any alignment.
uint64_t screen_hash(const SDL_Surface* s) {
  constexpr uint64_t PRIME = 0x100000001b3ull;
  uint64_t h = 0xcbf29ce484222325ull;
  const size_t row = static_cast<size_t>(s->w) * s->format->BytesPerPixel;
  for (int y = 0; y < s->h; ++y) {
    const Uint8* p = static_cast<const Uint8*>(s->pixels) + static_cast<size_t>(y) * static_cast<size_t>(s->pitch);
    size_t x = 0;
    for (; x + 8 <= row; x += 8) {
      uint64_t word;
      std::memcpy(&word, p + x, 8);
      h = (h ^ word) * PRIME;
    }
    for (; x < row; ++x) h = (h ^ p[x]) * PRIME;
  }
  return h;
}

// Called before polls goes up, so the line names the poll that found the picture.
void note_frame() {
  const SDL_Surface* s = SDL_GetVideoSurface();
  if (!s || !s->pixels) return;
  const uint64_t h = screen_hash(s);
  if (h == last_frame_hash) return;
  last_frame_hash = h;
  std::printf("frame %llu %016llx\n", static_cast<unsigned long long>(polls), static_cast<unsigned long long>(h));
}

// Reads SDL's own queue, not poll_event, and drops every event but a close, which counts as the
// window closed.
void look_at_window() {
  SDL_Event e;
  while (SDL_PollEvent(&e))
    if (e.type == SDL_QUIT) note_window_closed();
}

}  // namespace

// The mode changes only once the writer has the file open, so a failed start leaves the run live.
bool start_recording(const char* path, const ReplayHeader& header, int& err) {
  if (!writer.open(path, header, err)) return false;
  mode = Mode::record;
  polls = 0;
  return true;
}

void start_playback(const Replay& r) {
  replay = r;
  mode = Mode::play;
  polls = 0;
  next_event = 0;
  // An interrupted recording is played to its last event, and the next poll ends it.
  leave_at = replay.ended ? replay.end_poll : (replay.events.empty() ? 0 : replay.events.back().poll + 1);
}

bool recording() { return mode == Mode::record; }
bool playing_back() { return mode == Mode::play; }
void set_fast(bool on) { skip_sleeps = on; }
bool fast() { return skip_sleeps; }
void set_frame_hashes(bool on) { hash_frames = on; }

// With fast set, or for zero ms, there is no delay at all.
void platform_sleep(uint32_t ms) {
  if (!skip_sleeps && ms > 0) SDL_Delay(ms);
}

void finish_recording(uint64_t digest) {
  if (mode == Mode::record) writer.finish(polls, digest);
}

uint64_t poll_count() { return polls; }

bool replay_events_left() { return mode == Mode::play && next_event < replay.events.size(); }

// At the normal pace the window is checked on every call; in a fast replay only when polls is a
// multiple of FAST_WINDOW_LOOK. Once the window counts as closed, every call returns 0 and counts
// nothing.
int replay_poll(SDL_Event* event) {
  if (!skip_sleeps || polls % FAST_WINDOW_LOOK == 0) look_at_window();
  if (window_closed()) return 0;
  const bool due = next_event < replay.events.size() && replay.events[next_event].poll == polls;
  if (!event) return due ? 1 : 0;  // a peek takes nothing and is no poll
  // With no end record and a last event at poll 41, leave_at is 42: at poll 42 nothing is due, so
  // the window closes.
  if (polls >= leave_at && !due) {
    note_window_closed();
    return 0;
  }
  if (hash_frames) note_frame();
  ++polls;
  if (!due) return 0;
  *event = event_of(replay.events[next_event++]);
  return 1;
}

// The event is noted with the count before count_poll raises it. Kinds a reader does not act on
// are not written.
void note_taken(const SDL_Event& e) {
  if (mode != Mode::record) return;
  ReplayEvent r;
  r.poll = polls;
  if (e.type == SDL_JOYBUTTONDOWN || e.type == SDL_JOYBUTTONUP) {
    r.kind = e.type == SDL_JOYBUTTONDOWN ? ReplayKind::press : ReplayKind::release;
    r.button = e.jbutton.button;
  } else if (e.type == SDL_QUIT) {
    r.kind = ReplayKind::quit;
  } else if (e.type == SDL_USEREVENT && e.user.code == WORLD_DUMP_EVENT) {
    r.kind = ReplayKind::dump;
  } else {
    return;  // nothing a reader acts on
  }
  writer.add(r);
}

void count_poll() { ++polls; }
