#include "platform/exit.h"

#include <signal.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdio>

namespace {

void (*stopper)() = nullptr;
volatile sig_atomic_t watched_signal = 0;
volatile sig_atomic_t reported = 0;

// The main flow is given this long to do its own leave after a signal; with
// the time a blocked process takes to be scheduled, it is gone within 2 s.
constexpr suseconds_t GRACE_MICROSECONDS = 1'500'000;

void write_text(const char* text, size_t length) {
  const ssize_t ignored = write(STDERR_FILENO, text, length);
  (void)ignored;
}

void on_watchdog(int) {
  if (!reported) write_signal_lines(watched_signal);
  _exit(0);
}

}  // namespace

void set_exit_stopper(void (*stop)()) { stopper = stop; }

void exit_game(int status) {
  // Taken once: a failure inside the stopper that comes back here ends at once.
  void (*stop)() = stopper;
  stopper = nullptr;
  if (stop) stop();
  std::fflush(nullptr);
  _exit(status);
}

// Plain writes and no formatter: the watchdog calls this inside a signal.
void write_signal_lines(int sig) {
  char line[32] = "caught signal ";
  size_t n = sizeof "caught signal " - 1;
  char digits[12];
  size_t count = 0;
  unsigned value = sig < 0 ? 0u : static_cast<unsigned>(sig);
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0 && count < sizeof digits);
  while (count > 0) line[n++] = digits[--count];
  line[n++] = '\n';
  write_text(line, n);
  static const char swatted[] = "smack, we've been swatted!\n";
  write_text(swatted, sizeof swatted - 1);
}

void signal_reported() { reported = 1; }

void arm_exit_watchdog(int sig) {
  if (watched_signal != 0) return;
  watched_signal = sig;
  struct sigaction action {};
  action.sa_handler = on_watchdog;
  sigemptyset(&action.sa_mask);
  sigaction(SIGALRM, &action, nullptr);
  // Both are plain system calls, safe inside a signal handler (alarm, which
  // POSIX lists as safe, is this same call with whole seconds).
  struct itimerval timer {};
  timer.it_value.tv_sec = GRACE_MICROSECONDS / 1'000'000;
  timer.it_value.tv_usec = GRACE_MICROSECONDS % 1'000'000;
  setitimer(ITIMER_REAL, &timer, nullptr);
}
