#!/usr/bin/env bash
# A short headless run under valgrind --leak-check=full: start-up loads every
# picture, sound and data file, the splash waits, SIGTERM takes the one way
# out. Valgrind may find no memory error and nothing lost. Needs a build
# without the sanitizers (they do not run under valgrind), for instance
#   cmake -S . -B build-rel -DBUZZ_TESTS=OFF && cmake --build build-rel
#   bash tests/e2e/harden_valgrind.sh build-rel/game build-rel
# A sanitized game directory, as CTest's, is skipped.
# Usage: harden_valgrind.sh <game_dir> <build_dir>
set -u
game_dir=$1
command -v valgrind >/dev/null || { echo "SKIP: valgrind is not installed"; exit 0; }
if nm "$game_dir/buzz" 2>/dev/null | grep -q __asan_init; then
  echo "SKIP: $game_dir/buzz is built with the sanitizers"
  exit 0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$game_dir" "$work/game"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
(cd "$work/game" && exec valgrind --leak-check=full --num-callers=30 --log-file="$work/valgrind.log" ./buzz) 2>"$work/game.err" &
pid=$!
# Start-up under valgrind is slow; the splash is up once the jingle has loaded.
sleep "${BUZZ_VALGRIND_WAIT:-25}"
kill -TERM "$pid"
wait "$pid"
status=$?
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
[ "$status" = 0 ] || fail "exit status $status, wanted 0"
grep -qx "caught signal 15" "$work/game.err" || fail "no \"caught signal 15\" on stderr"
sed -n 's/^==[0-9]*== *//p' "$work/valgrind.log" | grep -E "definitely lost:|indirectly lost:|ERROR SUMMARY"
grep -q "ERROR SUMMARY: 0 errors" "$work/valgrind.log" || fail "valgrind found memory errors"
grep -Eq "definitely lost: [1-9]|indirectly lost: [1-9]" "$work/valgrind.log" && fail "valgrind found lost memory"
if [ "$failures" -ne 0 ]; then
  cat "$work/game.err" "$work/valgrind.log"
  exit 1
fi
echo "valgrind start-up and leave: ok"
