#!/usr/bin/env bash
# Without a display: a SIGTERM during the splash leaves cleanly, and a missing
# garden file ends the game with its message and status.
# Usage: shell_headless.sh <game_dir> <build_dir>
set -u
game_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

expect_line() {  # file text
  grep -qF -- "$2" "$1" || fail "stderr lacks \"$2\""
}

# The splash waits for a button that never comes; the signal ends it.
cp -r "$game_dir" "$work/game"
(cd "$work/game" && exec ./buzz) 2>"$work/term.err" &
pid=$!
sleep 2
kill -TERM "$pid"
wait "$pid"
status=$?
[ "$status" -eq 0 ] || fail "SIGTERM: exit status $status, wanted 0"
expect_line "$work/term.err" "caught signal 15"
expect_line "$work/term.err" "smack, we've been swatted!"

# SIGINT the same way.
(cd "$work/game" && exec ./buzz) 2>"$work/int.err" &
pid=$!
sleep 2
kill -INT "$pid"
wait "$pid"
status=$?
[ "$status" -eq 0 ] || fail "SIGINT: exit status $status, wanted 0"
expect_line "$work/int.err" "caught signal 2"

rm "$work/game/bmp/garden.elf"
(cd "$work/game" && timeout 30 ./buzz) 2>"$work/missing.err"
status=$?
[ "$status" -eq 255 ] || fail "missing garden: exit status $status, wanted 255"
expect_line "$work/missing.err" "fatal error reading bmp/garden.elf"

if [ "$failures" -ne 0 ]; then
  echo "--- stderr of the runs"
  cat "$work"/*.err
  exit 1
fi
echo "headless start-up and leave: ok"
