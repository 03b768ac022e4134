#!/usr/bin/env bash
# The X server misbehaving under a running game, in a real window under Xvfb,
# ten runs each:
#   - the server killed: the game ends with status 1 and one line, never by
#     a signal (Xlib's own exit used to race the audio thread);
#   - the server stopped, so the game blocks inside the display library, and
#     then SIGTERM: the game is gone within 3 s with status 0 and both lines,
#     which only the watchdog behind the signal can do.
# One run of each also happens in play, with the music on.
# Usage: harden_display.sh <game_dir> <build_dir>
# The leave is timed (within 3 s): never beside another such check.
# ctest-lock: timing
set -u
game_dir=$1
runs=${BUZZ_DISPLAY_RUNS:-10}
source "$(dirname "$0")/lib/xgame.bash"
source "$(dirname "$0")/lib/ending.bash"
overall=0

into_play() {
  to_garden_menu && advance b "FRESH GARDEN" || return 1
  xdotool keydown Right
  sleep 0.5
  xdotool keyup Right
}

display_killed() {  # run [where]
  xgame_start "$game_dir" || return 1
  [ "${2:-}" = play ] && { into_play || return 1; }
  # Somewhere in the splash's event polling or in play, not always the same moment.
  sleep "0.$(($1 % 10))"
  kill -KILL "$xvfb_pid"
  wait "$xvfb_pid" 2>/dev/null
  xvfb_pid=
  expect_end "X server killed (run $1${2:+, $2})" 20 1 "the display has gone away"
}

display_stopped() {  # run [where]
  local started elapsed
  xgame_start "$game_dir" || return 1
  [ "${2:-}" = play ] && { into_play || return 1; }
  kill -STOP "$xvfb_pid"
  sleep 0.3
  started=$(date +%s%N)
  kill -TERM "$game_pid"
  await_end 3
  elapsed=$((($(date +%s%N) - started) / 1000000))
  kill -CONT "$xvfb_pid"
  xgame_stop_display
  [ "$end_status" = 0 ] || fail "SIGTERM, X server stopped (run $1${2:+, $2}): status $end_status after $elapsed ms, wanted 0 within 3 s"
  grep -qx "caught signal 15" "$work/game.err" || fail "SIGTERM, X server stopped (run $1): no \"caught signal 15\""
  grep -qxF "smack, we've been swatted!" "$work/game.err" || fail "SIGTERM, X server stopped (run $1): no \"smack, we've been swatted!\""
  if [ "$failures" -ne 0 ]; then
    tail -20 "$work/game.err"
    return 1
  fi
  echo "SIGTERM with the X server stopped (run $1${2:+, $2}): gone after $elapsed ms"
}

one() {  # function args...
  failures=0
  "$@" || overall=$((overall + 1))
  [ -n "$game_pid" ] && { kill -KILL "$game_pid" 2>/dev/null; wait "$game_pid" 2>/dev/null; game_pid=; }
  [ -n "$xvfb_pid" ] && kill -CONT "$xvfb_pid" 2>/dev/null
  xgame_stop_display
}

for i in $(seq "$runs"); do
  one display_killed "$i"
  one display_stopped "$i"
done
one display_killed 0 play
one display_stopped 0 play
[ "$overall" = 0 ] || { echo "$overall runs failed"; exit 1; }
echo "the X server killed or stopped under the game, $runs runs each: ok"
