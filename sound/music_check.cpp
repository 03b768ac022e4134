// A track is played once to its end, as fast as it decodes, in a separate
// process before the game's own mixer is given it. Some of the mixer's
// decoders crash on a damaged file, and some never reach its end; in the
// game's audio thread either would take the game down or leave it waiting
// on the audio lock for good. A separate process can be killed.
#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <algorithm>
#include <map>
#include <cstring>
#include <string>
#include <vector>

#include "sound/sound.h"

extern char** environ;

namespace {

const char* const CHECK_NAME = "buzz-music-check";
// The checking process has only itself to drive: it mixes big buffers as
// fast as they come and throws them away.
const char* const CHECK_ENV[] = {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=/dev/null", "SDL_DISKAUDIODELAY=0"};

// How long the check may go without a mixed buffer, and how long in all.
constexpr auto STALL = std::chrono::milliseconds(2000);
constexpr auto LONGEST = std::chrono::milliseconds(8000);

enum CheckStatus { PLAYED_THROUGH = 0, NOT_MUSIC = 1, CANNOT_CHECK = 3 };

// One byte to the waiting game for every buffer mixed.
void report_progress(void*, Uint8*, int) {
  const char beat = 0;
  if (write(STDOUT_FILENO, &beat, 1) < 0) _exit(CANNOT_CHECK);
}

[[noreturn]] void run_check(const char* path) {
  // Never outlive the game, nor run on by itself for long.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() == 1) _exit(CANNOT_CHECK);
  alarm(30);
  if (SDL_Init(SDL_INIT_AUDIO) < 0) _exit(CANNOT_CHECK);
  if (Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 4096) < 0) _exit(CANNOT_CHECK);
  Mix_SetPostMix(report_progress, nullptr);
  Mix_Music* track = Mix_LoadMUS(path);
  if (!track) _exit(NOT_MUSIC);
  if (Mix_PlayMusic(track, 0) < 0) _exit(NOT_MUSIC);
  while (Mix_PlayingMusic()) SDL_Delay(2);
  // Nothing to tidy: the process ends here.
  _exit(PLAYED_THROUGH);
}

// The checking process is this same program started again under another
// name; it does its check before anything else of the program runs.
void check_entry(int argc, char** argv, char**) {
  if (argc == 2 && argv[0] && std::strcmp(argv[0], CHECK_NAME) == 0) run_check(argv[1]);
}
__attribute__((section(".init_array"), used)) void (*check_entry_at_start)(int, char**, char**) = check_entry;

std::vector<char*> check_environment() {
  std::vector<char*> env;
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "SDL_AUDIODRIVER=", 16) != 0 && std::strncmp(*e, "SDL_DISKAUDIO", 13) != 0) env.push_back(*e);
  for (const char* e : CHECK_ENV) env.push_back(const_cast<char*>(e));
  env.push_back(nullptr);
  return env;
}

pid_t start_check(const char* path, int out_fd) {
  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) return -1;
  posix_spawn_file_actions_adddup2(&actions, out_fd, STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 34)
  // The game's own descriptors (its display, its audio device) stay its own.
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
#endif
  char* argv[] = {const_cast<char*>(CHECK_NAME), const_cast<char*>(path), nullptr};
  std::vector<char*> env = check_environment();
  pid_t pid = -1;
  if (posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv, env.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

}  // namespace

namespace {

// Plays the track in a checking process and watches it. `decided` is false
// when no check could be had: the track is then played as it is.
const char* run_check_process(const char* path, bool& decided) {
  decided = false;
  int beats[2];
  if (pipe2(beats, O_CLOEXEC) != 0) return nullptr;
  const pid_t pid = start_check(path, beats[1]);
  close(beats[1]);
  if (pid < 0) {
    close(beats[0]);
    return nullptr;  // no check to be had: the track is played as it is
  }
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  Clock::time_point last_beat = start;
  const char* why = nullptr;
  for (;;) {
    const Clock::time_point now = Clock::now();
    const auto left = std::min(last_beat + STALL, start + LONGEST) - now;
    if (left <= Clock::duration::zero()) {
      why = now - last_beat >= STALL ? "its decoding stalls" : "it does not play to its end";
      kill(pid, SIGKILL);
      break;
    }
    pollfd p{beats[0], POLLIN, 0};
    const int ready = poll(&p, 1, static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count()));
    if (ready < 0 && errno != EINTR) {
      kill(pid, SIGKILL);  // cannot watch it: played unchecked
      close(beats[0]);
      waitpid(pid, nullptr, 0);
      return nullptr;
    }
    if (ready <= 0) continue;
    char buf[256];
    const ssize_t n = read(beats[0], buf, sizeof buf);
    if (n > 0) last_beat = Clock::now();
    else if (n == 0) break;  // the check is over
    else if (errno != EINTR) {
      kill(pid, SIGKILL);
      break;
    }
  }
  close(beats[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  decided = true;
  if (why) return why;
  if (WIFSIGNALED(status) && WTERMSIG(status) != SIGKILL) return "its decoder crashes on it";
  if (WIFEXITED(status) && WEXITSTATUS(status) == NOT_MUSIC) return "not music the mixer can play";
  return nullptr;
}

// A file as it was when its verdict was reached: the same path with other
// contents is checked again.
struct CheckedFile {
  dev_t dev;
  ino_t ino;
  off_t size;
  timespec mtime;
  const char* why;
};

bool same_file(const CheckedFile& f, const struct stat& st) {
  return f.dev == st.st_dev && f.ino == st.st_ino && f.size == st.st_size && f.mtime.tv_sec == st.st_mtim.tv_sec &&
         f.mtime.tv_nsec == st.st_mtim.tv_nsec;
}

}  // namespace

// Each track is checked once: the TRACK pick cycles through the same files,
// and a damaged one would otherwise hold every pick for the whole time limit.
const char* check_music(const char* path) {
  static std::map<std::string, CheckedFile> verdicts;
  struct stat st {};
  const bool known = stat(path, &st) == 0;
  if (known) {
    const auto found = verdicts.find(path);
    if (found != verdicts.end() && same_file(found->second, st)) return found->second.why;
  }
  bool decided = false;
  const char* why = run_check_process(path, decided);
  if (known && decided) verdicts[path] = CheckedFile{st.st_dev, st.st_ino, st.st_size, st.st_mtim, why};
  return why;
}
