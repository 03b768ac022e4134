// The current music track on the desktop (the page has its own,
// platform/web_music.cpp).
//
// No music decoder runs in the game's process. Each track is decoded by a
// child process (music_decoder.cpp) that streams plain samples through a
// pipe; the game's mixer takes them from its music hook without ever
// waiting, so a starved stream is silence and a dying decoder ends only its
// track. Pausing, resuming and the volume are the game's own, applied to the
// stream as it is mixed; halting kills the decoder. Even starting one is not
// the menu's business: a thread of its own does it, since a start waits until
// the new process runs, and on a busy machine that is not at once.
#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "sound/music_decoder.h"
#include "sound/music_track.h"
#include "sound/sound.h"

extern char** environ;

namespace {

// How long a decoder may take to answer with its first line, and how long a
// playing stream may go without a sample while the mixer keeps asking.
// Both are far beyond what a loaded machine takes; only a stuck decoder
// comes near them.
constexpr Uint32 FIRST_LINE_LIMIT_MS = 5000;
constexpr Uint32 STALL_LIMIT_MS = 4000;

enum class Phase { NONE, STARTING, FIRST_LINE, PCM, OVER };

// The current track's decoder. The audio thread reads it inside the mixer's
// callback; the main thread changes it only with the audio locked.
struct Stream {
  Phase phase = Phase::NONE;
  uint64_t serial = 0;  // which pick this is
  pid_t first_pid = -1;  // the pick's decoder, also once it is gone
  pid_t pid = -1;
  int fd = -1;
  char line_start[300] = "";  // "Mix_LoadMUS(\"path\"): "
  char first_line[256] = "";
  size_t first_line_length = 0;
  bool started = false;
  bool paused = false;
  Uint32 spawned_at = 0;
  Uint32 hungry_since = 0;  // 0: fed at its last ask
  Uint8 carry[8] = {};      // the part of a frame the last read left
  size_t carry_length = 0;
};

Stream stream;
std::atomic<int> music_level{MIX_MAX_VOLUME};
size_t frame_bytes = 4;
bool hooked = false;

// Decoders killed and not yet reaped; reaped as soon as they are gone.
constexpr size_t MOST_DYING = 64;
pid_t dying[MOST_DYING];
size_t dying_count = 0;

void reap_dying() {
  size_t kept = 0;
  for (size_t i = 0; i < dying_count; ++i) {
    const pid_t r = waitpid(dying[i], nullptr, WNOHANG);
    if (r == 0 || (r < 0 && errno == EINTR)) dying[kept++] = dying[i];
  }
  dying_count = kept;
}

void bury(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGKILL);
  if (dying_count == MOST_DYING) {
    // Never reached in play; waiting here is the last resort against a leak.
    waitpid(dying[0], nullptr, 0);
    std::memmove(dying, dying + 1, (MOST_DYING - 1) * sizeof dying[0]);
    --dying_count;
  }
  dying[dying_count++] = pid;
}

// Ends the track with its one line. A plain write: this runs on the audio thread.
void end_track(Stream& s, const char* why) {
  if (s.phase == Phase::OVER || s.phase == Phase::NONE) return;
  bury(s.pid);
  s.pid = -1;
  if (s.fd >= 0) close(s.fd);
  s.fd = -1;
  s.phase = Phase::OVER;
  char line[600];
  const int n = std::snprintf(line, sizeof line, "%s%s\n", s.line_start, why);
  if (n > 0) {
    const ssize_t ignored = write(STDERR_FILENO, line, std::min(static_cast<size_t>(n), sizeof line - 1));
    (void)ignored;
  }
}

void read_first_line(Stream& s, Uint32 now) {
  while (s.first_line_length + 1 < sizeof s.first_line) {
    char c = 0;
    const ssize_t n = read(s.fd, &c, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) {
      if (now - s.spawned_at > FIRST_LINE_LIMIT_MS) end_track(s, "its decoder gives no answer");
      return;
    }
    if (n <= 0) {
      end_track(s, "its decoder ends without a word");
      return;
    }
    if (c != '\n') {
      s.first_line[s.first_line_length++] = c;
      continue;
    }
    s.first_line[s.first_line_length] = '\0';
    const size_t fails = std::strlen(DECODER_FAILS);
    if (std::strcmp(s.first_line, "PLAY") == 0) s.phase = Phase::PCM;
    else if (std::strncmp(s.first_line, DECODER_FAILS, fails) == 0) end_track(s, s.first_line + fails);
    else end_track(s, "its decoder answers with something else than music");
    return;
  }
  end_track(s, "its decoder answers with something else than music");
}

// The music hook: the stream's samples mixed into the output at the music
// level, as many as have come; what has not come is silence.
void mix_stream(void*, Uint8* out, int length) {
  if (dying_count > 0) reap_dying();
  Stream& s = stream;
  if (s.phase != Phase::FIRST_LINE && s.phase != Phase::PCM) return;
  const Uint32 now = SDL_GetTicks();
  if (s.phase == Phase::FIRST_LINE) read_first_line(s, now);
  if (s.phase != Phase::PCM || !s.started || s.paused) {
    s.hungry_since = 0;
    return;
  }
  static Uint8 buffer[16384];
  size_t wanted = static_cast<size_t>(length);
  bool fed = false;
  while (wanted > 0 && s.phase == Phase::PCM) {
    const size_t room = std::min(wanted + s.carry_length, sizeof buffer);
    std::memcpy(buffer, s.carry, s.carry_length);
    size_t have = s.carry_length;
    s.carry_length = 0;
    while (have < room) {
      const ssize_t n = read(s.fd, buffer + have, room - have);
      if (n > 0) {
        have += static_cast<size_t>(n);
        fed = true;
      } else if (n < 0 && errno == EINTR) {
        continue;
      } else {
        if (n == 0) end_track(s, "its decoder stops");
        else if (errno != EAGAIN) end_track(s, "its stream cannot be read");
        break;
      }
    }
    const size_t whole = have - have % frame_bytes;
    if (whole > 0) SDL_MixAudio(out, buffer, static_cast<Uint32>(whole), music_level.load());
    std::memcpy(s.carry, buffer + whole, have - whole);
    s.carry_length = have - whole;
    out += whole;
    wanted -= std::min(wanted, whole);
    if (have < room) break;  // nothing more has come
  }
  if (s.phase != Phase::PCM) return;
  if (fed || wanted == 0) s.hungry_since = 0;
  else if (s.hungry_since == 0) s.hungry_since = now == 0 ? 1 : now;
  else if (now - s.hungry_since > STALL_LIMIT_MS) end_track(s, "its decoder stalls");
}

// The decoder sees the game's environment but its own audio driver.
std::vector<char*> decoder_environment() {
  static const char* const own[] = {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=/dev/null", "SDL_DISKAUDIODELAY=0"};
  std::vector<char*> env;
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "SDL_AUDIODRIVER=", 16) != 0 && std::strncmp(*e, "SDL_DISKAUDIO", 13) != 0) env.push_back(*e);
  for (const char* e : own) env.push_back(const_cast<char*>(e));
  env.push_back(nullptr);
  return env;
}

// Starts a decoder writing into out_fd; -1 when none can be started.
pid_t spawn_decoder(const std::string& path, int out_fd, int frequency, Uint16 format, int channels) {
  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) return -1;
  posix_spawn_file_actions_adddup2(&actions, out_fd, STDOUT_FILENO);
  // A decoder's own complaints are the game's single line, not its chatter.
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 34)
  // The game's own descriptors (its display, its audio device) stay its own.
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
#endif
  // The game's ignored and blocked signals are not the decoder's: a write
  // to a pipe the game has closed ends it.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &all);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  const std::string game = std::to_string(getpid());
  const std::string numbers[] = {std::to_string(frequency), std::to_string(format), std::to_string(channels)};
  char* argv[] = {const_cast<char*>(decoder_name()), const_cast<char*>(path.c_str()), const_cast<char*>(game.c_str()),
                  const_cast<char*>(numbers[0].c_str()), const_cast<char*>(numbers[1].c_str()),
                  const_cast<char*>(numbers[2].c_str()), nullptr};
  std::vector<char*> env = decoder_environment();
  pid_t pid = -1;
  if (posix_spawn(&pid, "/proc/self/exe", &actions, &attributes, argv, env.data()) != 0) pid = -1;
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

void hook_stream() {
  if (hooked) return;
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&frequency, &format, &channels) == 0) return;
  frame_bytes = static_cast<size_t>((format & 0xFF) / 8 * channels);
  if (frame_bytes == 0 || frame_bytes > sizeof stream.carry) frame_bytes = 4;
  Mix_HookMusic(mix_stream, nullptr);
  hooked = true;
}

// Lets the current track go: its decoder is killed and reaped later.
void halt_stream() {
  SDL_LockAudio();
  bury(stream.pid);
  if (stream.fd >= 0) close(stream.fd);
  stream = Stream{};
  reap_dying();
  SDL_UnlockAudio();
}

// The decoder starter: the latest pick waits here for the starter's thread.
struct Starter {
  std::mutex lock;
  std::condition_variable wake;
  std::thread thread;
  bool stop = false;
  uint64_t serial = 0;  // 0: nothing to start
  std::string path;
};
// Never destroyed: an exit that runs the static destructors while the thread
// still waits must not end in std::terminate.
Starter& starter = *new Starter;
uint64_t last_serial = 0;

// Starts the decoder of pick `serial` and hands it to the stream, unless a
// later pick or a halt has come in the meantime.
void start_decoder(uint64_t serial, const std::string& path) {
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  int ends[2] = {-1, -1};
  const char* why = nullptr;
  pid_t pid = -1;
  if (pipe2(ends, O_CLOEXEC) != 0) {
    why = "no pipe for its decoder";
  } else {
    pid = spawn_decoder(path, ends[1], frequency, format, channels);
    close(ends[1]);
    if (pid < 0) why = "its decoder cannot be started";
    else fcntl(ends[0], F_SETFL, fcntl(ends[0], F_GETFL) | O_NONBLOCK);
  }
  SDL_LockAudio();
  Stream& s = stream;
  if (s.phase != Phase::STARTING || s.serial != serial) {
    bury(pid);  // let go before it was ever heard
    if (ends[0] >= 0) close(ends[0]);
  } else if (why) {
    if (ends[0] >= 0) close(ends[0]);
    s.phase = Phase::FIRST_LINE;  // so that it ends with its line
    end_track(s, why);
  } else {
    s.phase = Phase::FIRST_LINE;
    s.pid = s.first_pid = pid;
    s.fd = ends[0];
    s.spawned_at = SDL_GetTicks();
  }
  SDL_UnlockAudio();
}

void run_starter() {
  std::unique_lock<std::mutex> hold(starter.lock);
  for (;;) {
    starter.wake.wait(hold, [] { return starter.stop || starter.serial != 0; });
    if (starter.stop) return;
    const uint64_t serial = starter.serial;
    const std::string path = starter.path;
    starter.serial = 0;
    hold.unlock();
    start_decoder(serial, path);
    hold.lock();
  }
}

void start_stream(const std::string& path, bool play) {
  Stream s;
  std::snprintf(s.line_start, sizeof s.line_start, "Mix_LoadMUS(\"%s\"): ", path.c_str());
  if (Mix_QuerySpec(nullptr, nullptr, nullptr) == 0) {
    std::fprintf(stderr, "%sAudio device hasn't been opened\n", s.line_start);
    return;
  }
  hook_stream();
  s.phase = Phase::STARTING;
  s.serial = ++last_serial;
  s.started = play;
  SDL_LockAudio();
  stream = s;
  SDL_UnlockAudio();
  std::lock_guard<std::mutex> hold(starter.lock);
  if (!starter.thread.joinable()) {
    starter.stop = false;
    starter.thread = std::thread(run_starter);
  }
  starter.serial = s.serial;
  starter.path = path;
  starter.wake.notify_one();
}

template <typename T>
T read_locked(T Stream::*field) {
  SDL_LockAudio();
  const T value = stream.*field;
  SDL_UnlockAudio();
  return value;
}

void set_paused(bool paused) {
  SDL_LockAudio();
  stream.paused = paused;
  SDL_UnlockAudio();
}

}  // namespace

bool music_loaded() {
  const Phase phase = read_locked(&Stream::phase);
  return phase == Phase::STARTING || phase == Phase::FIRST_LINE || phase == Phase::PCM;
}

bool music_playing() { return music_loaded() && read_locked(&Stream::started); }

bool music_paused() { return read_locked(&Stream::paused); }

bool music_streaming() { return read_locked(&Stream::phase) == Phase::PCM; }

int music_decoder_pid() { return read_locked(&Stream::first_pid); }

void set_music_volume(int level) { music_level = std::clamp(level, 0, static_cast<int>(MIX_MAX_VOLUME)); }

int music_volume() { return music_level; }

// A pause holds the stream where it is: the decoder waits on the full pipe.
void pause_music() { set_paused(true); }

void resume_music() { set_paused(false); }

// The track is let go before the starter's thread ends: its decoders die
// with that thread, and the mixer must not take that for a failing track.
void close_music() {
  halt_stream();
  {
    std::lock_guard<std::mutex> hold(starter.lock);
    starter.stop = true;
    starter.wake.notify_one();
  }
  if (starter.thread.joinable()) starter.thread.join();
  starter.serial = 0;
  SDL_LockAudio();
  for (size_t i = 0; i < dying_count; ++i) waitpid(dying[i], nullptr, 0);
  dying_count = 0;
  SDL_UnlockAudio();
  if (hooked) Mix_HookMusic(nullptr, nullptr);
  hooked = false;
}

void halt_track() { halt_stream(); }

void start_track(const std::string& path, bool play) { start_stream(path, play); }
