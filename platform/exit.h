// The one way the game ends with a status, and the watchdog behind a signal.
// Nothing here needs SDL, so the simulation and the file readers can end the
// game the same way the shell does.
#pragma once

// Stops whatever the shell registered (the audio device, then SDL), then ends
// the process with `status` at once: no static destructors and no library
// teardown racing a thread that is still running.
[[noreturn]] void exit_game(int status);

// What exit_game stops before it ends the process. The shell sets it once
// the libraries are up; until then exit_game only ends the process.
void set_exit_stopper(void (*stop)());

// Async-signal-safe, for the handler of signal `sig`. Ends the process with
// status 0 within two seconds unless the main flow has ended it first. If
// the main flow has not yet reported the signal by then, the watchdog writes
// the two lines itself. It touches no game state, so it is safe whatever the
// main flow was stopped in.
void arm_exit_watchdog(int sig);

// The main flow has written its two lines about the signal.
void signal_reported();

// The two lines every signal leaves on stderr.
void write_signal_lines(int sig);
