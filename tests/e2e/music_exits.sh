#!/usr/bin/env bash
# Every way the game ends, in a real window, with a music decoder running
# (the first track is loaded paused at start-up): the decoder must be gone
# with the game every time, neither left running nor a zombie.
# Usage: music_exits.sh <game_dir> <build_dir>
set -u
game_dir=$1
source "$(dirname "$0")/lib/xgame.bash"
source "$(dirname "$0")/lib/ending.bash"

no_farewell() { rm bmp/farewell.png; }

# Starts the game, waits for the main menu and notes its decoder.
start() {  # [setup]
  xgame_launch "$game_dir" "$@" || return 1
  advance b "splash" && advance b "title" && await_item 0 "no main menu after the title" || return 1
  decoder=$(pgrep -P "$game_pid")
  [ -n "$decoder" ] || { fail "no decoder runs at the main menu"; return 1; }
}

# The tracks are whole: a line about one would be the leave taken for a failure.
normal() {
  start && press_to_end x && expect_end "left from the main menu" 20 0 || return 1
  ! grep -q 'Mix_LoadMUS' "$work/game.err" || { fail "the leave ended a track with a line"; cat "$work/game.err"; return 1; }
}
failure() { start no_farewell && press_to_end x && expect_end "farewell.png missing" 20 0 "Error loading bmp/farewell.png"; }
signal() { start && kill -TERM "$game_pid" && expect_end "SIGTERM" 20 0 "caught signal 15"; }
killed() { start && kill -KILL "$game_pid" && await_end 20; }
display_lost() {
  start || return 1
  kill -KILL "$xvfb_pid"
  wait "$xvfb_pid" 2>/dev/null
  xvfb_pid=
  expect_end "X server killed" 20 1 "the display has gone away"
  xgame_display
}

xgame_display
for case in normal failure signal killed display_lost; do
  failures=0
  decoder=
  "$case" || overall_failed=1
  [ -n "$game_pid" ] && { kill -KILL "$game_pid" 2>/dev/null; wait "$game_pid" 2>/dev/null; game_pid=; }
  [ -n "$decoder" ] || continue
  for _ in $(seq 30); do [ -d "/proc/$decoder" ] || break; sleep 0.1; done
  if [ -d "/proc/$decoder" ]; then
    echo "FAIL: $case: decoder $decoder is left: $(cut -d' ' -f3,4 "/proc/$decoder/stat" 2>/dev/null)"
    overall_failed=1
  else
    echo "$case: the decoder went with the game"
  fi
done
[ -z "${overall_failed:-}" ] || exit 1
echo "music decoders at every exit: ok"
