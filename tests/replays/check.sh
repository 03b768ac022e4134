#!/usr/bin/env bash
# Replays every recorded run under tests/replays/ headless and fast, and holds
# each to the line it ended with when it was recorded (NAME.expected). Then
# the refusals: a bad command line, damaged, cut and foreign replays, and a
# recording that cannot be made; and a recording stopped by a signal.
#
#   tests/replays/check.sh GAME_DIR [REPLAY_DIR]
#
# BUZZ_RUNNER, when set, runs the game (scripts/armhf-check: qemu-arm -L SYSROOT).
#
# A changed line means the game plays differently now. If that is meant (a
# change of the rules or the content), record them again with
# scripts/record-replays and review the change of the .expected files.
set -uo pipefail
game=$(cd "$1" && pwd)
replays=$(cd "${2:-$(dirname "$0")}" && pwd)
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
runner=(${BUZZ_RUNNER:-})
buzz() { "${runner[@]}" ./buzz "$@"; }
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

# A game directory of its own: the content shared, the player's files not.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
run_dir=$scratch/game
mkdir "$run_dir"
ln -s "$game/bmp" "$game/wav" "$run_dir/"
cp "$game/buzz" "$run_dir/"
cd "$run_dir"

# ---- every recorded run ----
count=0
for replay in "$replays"/*.buzzreplay; do
  name=$(basename "$replay" .buzzreplay)
  expected=$(cat "$replays/$name.expected")
  start=$(date +%s%N)
  line=$(buzz --replay "$replay" --fast --headless 2>"$scratch/$name.err")
  status=$?
  took=$(( ($(date +%s%N) - start) / 1000000 ))
  [ "$status" -eq 0 ] || fail "$name: exit status $status: $(tail -n 3 "$scratch/$name.err")"
  [ "$line" = "$expected" ] || fail "$name: replay line changed
  recorded: $expected
  now:      $line"
  echo "$name: $line (${took} ms)"
  count=$((count + 1))
done
[ "$count" -ge 6 ] || fail "only $count recorded runs"
grep -q 'garden_done 1$' "$replays/complete.expected" || fail "the complete run does not finish the garden"
ls "$run_dir" | grep -qE '^(savegame|topten)' && fail "a replay wrote the player's files"

# ---- the player's files change only when asked ----
buzz --replay "$replays/save-load-continue.buzzreplay" --fast --headless --replay-writes >/dev/null 2>&1 ||
  fail "replay with --replay-writes"
[ -s savegame ] && [ -s topten ] || fail "--replay-writes left no savegame and topten"
# Files already there are neither read nor changed by a replay.
printf 'not a save' >savegame
cp savegame "$scratch/savegame.before"
line=$(buzz --replay "$replays/save-load-continue.buzzreplay" --fast --headless 2>/dev/null)
[ "$line" = "$(cat "$replays/save-load-continue.expected")" ] || fail "a savegame in place changed the replay: $line"
cmp -s savegame "$scratch/savegame.before" || fail "a replay changed the savegame"
rm -f savegame topten

# ---- refusals: one line on stderr, exit status 2 ----
refused() {  # refused LABEL EXPECTED-TEXT ARGS...
  local label=$1 text=$2; shift 2
  buzz "$@" >"$scratch/out" 2>"$scratch/err"
  local status=$?
  [ "$status" -eq 2 ] || fail "$label: exit status $status, not 2"
  [ "$(wc -l <"$scratch/err")" -eq 1 ] || fail "$label: not one line: $(cat "$scratch/err")"
  grep -qF -- "$text" "$scratch/err" || fail "$label: says \"$(cat "$scratch/err")\""
  [ -s "$scratch/out" ] && fail "$label: wrote to stdout"
}
refused "unknown option" "usage: buzz [--record FILE" --bogus
refused "stray argument" "usage: buzz" --replay "$replays/complete.buzzreplay" extra
refused "--fast alone" "go with --replay" --fast
refused "--replay without a file" "--replay needs a file" --replay
refused "record and replay" "do not go together" --record x --replay "$replays/complete.buzzreplay"
refused "missing replay" "No such file" --replay "$scratch/none"
refused "directory as replay" "not a regular file" --replay "$scratch"
printf 'hello, not a replay at all' >"$scratch/text"
refused "not a replay" "not a replay file" --replay "$scratch/text"
complete=$replays/complete.buzzreplay
size=$(stat -c %s "$complete")
head -c $((size - 5)) "$complete" >"$scratch/cut"
refused "cut in a record" "cut short in record" --replay "$scratch/cut" --fast --headless
head -c 30 "$complete" >"$scratch/cut-header"
refused "cut in the header" "cut short" --replay "$scratch/cut-header" --fast --headless
cp "$complete" "$scratch/flipped"
printf '\x55' | dd of="$scratch/flipped" bs=1 seek=$((size - 200)) conv=notrunc status=none
refused "damaged" "damaged at record" --replay "$scratch/flipped" --fast --headless
refused "record where it cannot" "cannot record to" --record "$scratch/no/such/dir/run"

# Other content: a garden file with one more comment line.
other=$scratch/other
mkdir -p "$other/bmp"
ln -s "$game/wav" "$other/"
cp "$game/buzz" "$other/"
for f in "$game"/bmp/*; do ln -s "$f" "$other/bmp/"; done
rm "$other/bmp/garden.elf"
cp "$game/bmp/garden.elf" "$other/bmp/garden.elf"
echo "# changed" >>"$other/bmp/garden.elf"
(cd "$other" && refused "other content" "made with other content files" --replay "$complete" --fast --headless)

# ---- a recording cut short is good up to its last record ----
# Stopped by a signal: its end is written on the way out.
for n in 1 2 3; do
  rm -f "$scratch/stopped"
  "${runner[@]}" ./buzz --record "$scratch/stopped" >/dev/null 2>&1 &
  pid=$!
  sleep 1
  kill -TERM "$pid"
  wait "$pid"
  line=$(buzz --replay "$scratch/stopped" --fast --headless 2>"$scratch/err")
  [ $? -eq 0 ] && [ -n "$line" ] || fail "a recording stopped by SIGTERM does not replay ($n): $(cat "$scratch/err")"
done
rm -f topten savegame
# Killed outright: no end record; it plays to its last event and says so.
head -c $((size - 32)) "$complete" >"$scratch/killed"
line=$(buzz --replay "$scratch/killed" --fast --headless 2>"$scratch/err")
[ $? -eq 0 ] && [ -n "$line" ] || fail "a recording without its end does not replay"
grep -q "cut short; played to its last event" "$scratch/err" || fail "no word that the recording was cut short"

exit $failed
