#!/usr/bin/env bash
# The game under valgrind --leak-check=full, twice:
#   - headless: start-up loads every picture, sound and data file, the splash
#     waits, and SIGTERM takes the signal's way out;
#   - in a window under Xvfb: the splashes, START BUZZING, FRESH GARDEN, some
#     play (flying, firing), back to the main menu, and the leave through the
#     farewell picture.
# Valgrind may find no memory error and nothing lost. Leaks inside system
# libraries are suppressed by tests/e2e/valgrind.supp, which says why for each.
# Needs a build without the sanitizers (they do not run under valgrind); ./test
# makes one in build-valgrind and hands it over with "required", so that this
# check fails rather than skips when it cannot run. By hand:
#   cmake -S . -B build-valgrind -DBUZZ_TESTS=OFF -DBUZZ_BENCH=OFF
#   cmake --build build-valgrind --target buzz content
#   bash tests/e2e/harden_valgrind.sh build-valgrind/game build-valgrind required
# Usage: harden_valgrind.sh <game_dir> <build_dir> [required]
set -u
game_dir=$1
required=${3:-}
here=$(cd "$(dirname "$0")" && pwd)

cannot_run() {
  if [ "$required" = required ]; then
    echo "FAIL: $*"
    exit 1
  fi
  echo "SKIP: $*"
  exit 0
}
command -v valgrind >/dev/null || cannot_run "valgrind is not installed"
[ -x "$game_dir/buzz" ] || cannot_run "no game in $game_dir"
nm "$game_dir/buzz" 2>/dev/null | grep -q __asan_init && cannot_run "$game_dir/buzz is built with the sanitizers"

source "$here/lib/xgame.bash"
source "$here/lib/ending.bash"
valgrind_options="--leak-check=full --errors-for-leak-kinds=definite,indirect --num-callers=30
  --suppressions=$here/valgrind.supp --gen-suppressions=all"
# No OpenGL under valgrind: the mesa drivers are slow there and full of noise.
export SDL12COMPAT_OPENGL_SCALING=0 SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0
# No session bus: SDL would otherwise have libdbus launch one, and that
# launcher's fork never answers under valgrind.
export DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/bus
scale=1

# Memory errors and lost blocks in a valgrind log, as failures.
judge() {  # log what
  sed -n 's/^==[0-9]*== *//p' "$1" | grep -E "definitely lost:|indirectly lost:|ERROR SUMMARY" | sed "s/^/$2: /"
  grep -q "ERROR SUMMARY: 0 errors" "$1" || fail "$2: valgrind found errors"
  grep -Eq "definitely lost: [1-9]|indirectly lost: [1-9]" "$1" && fail "$2: valgrind found lost memory"
  [ "$failures" = 0 ] || cat "$1"
}

# ---- headless: start-up, the splash, SIGTERM ----
cp -r "$game_dir" "$work/headless"
(cd "$work/headless" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  exec valgrind $valgrind_options --log-file="$work/headless.log" ./buzz) 2>"$work/headless.err" &
pid=$!
# Start-up under valgrind is slow; the splash is up once the jingle has loaded.
sleep "${BUZZ_VALGRIND_WAIT:-20}"
kill -TERM "$pid"
wait "$pid"
status=$?
[ "$status" = 0 ] || fail "headless: exit status $status after SIGTERM, wanted 0"
grep -qx "caught signal 15" "$work/headless.err" || fail "headless: no \"caught signal 15\" on stderr"
judge "$work/headless.log" headless

# ---- a played garden in a window, and the leave through the farewell ----
played_fails() {
  echo "--- game stderr"
  cat "$work/game.err"
  echo "--- valgrind"
  tail -40 "$work/played.log"
  exit 1
}
# A window of the game's own size: scaling it is work valgrind need not watch.
xgame_runner="env SDL12COMPAT_WINDOW_SCALING=1 valgrind $valgrind_options --log-file=$work/played.log"
xgame_window_wait=1200
xgame_start "$game_dir"
advance b "splash" && advance b "title" && await_item 0 "no main menu after the title" &&
  advance b "START BUZZING" && await_item 0 "no garden menu" && advance b "FRESH GARDEN" || played_fails
# Fly right and fire ahead for a while, then steer up and down.
xdotool keydown Right
for _ in $(seq 6); do press b 0.3; sleep 0.5; done
xdotool keyup Right
press Up 1
press Down 1
kill -0 "$game_pid" 2>/dev/null || { fail "the game ended in play"; played_fails; }
# Out through the menus: SELECT leads from play (or from the garden menu, if a
# snapper has dragged the bee home) to the main menu, X escapes from it to
# the farewell, and X there is the button that leaves.
for _ in $(seq 8); do
  kill -0 "$game_pid" 2>/dev/null || break
  press Escape 0.3
  sleep 1.5
  press x 0.3
  sleep 1.5
done
await_end 30
[ "$end_status" = 0 ] || { fail "the leave through the farewell: status $end_status, wanted 0"; played_fails; }
judge "$work/played.log" "played garden"

if [ "$failures" -ne 0 ]; then
  echo "--- game stderr"
  cat "$work/headless.err" "$work/game.err"
  exit 1
fi
echo "valgrind: start-up, a played garden and both ways out: ok"
