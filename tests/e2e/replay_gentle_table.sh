#!/usr/bin/env bash
# A run of the gentle rules recorded over a gentle table of the player's
# plays back from that table wherever it is played: its score goes into the
# same places, whatever gentle table (or none) lies on the disk then, and
# that file is neither read nor written.
# Usage: replay_gentle_table.sh <game_dir> <build_dir>
set -u
game_dir=$(cd "$1" && pwd)
maker=$(cd "$2" && pwd)/buzz_replay_maker
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
[ -x "$maker" ] || { echo "FAIL: no replay maker at $maker (build buzz_replay_maker)"; exit 1; }

new_game() {  # a game directory of its own: the content shared, the player's files not
  mkdir "$1"
  ln -s "$game_dir/bmp" "$game_dir/wav" "$1/"
  cp "$game_dir/buzz" "$1/"
}
entry() {  # name (8 letters at most), time, score, percent: 20 bytes as the table holds them
  printf '%s' "$1"
  head -c $((12 - ${#1})) /dev/zero
  printf "\\x$(printf %02x $(($2 & 255)))\\x$(printf %02x $(($2 >> 8 & 255)))\\x00\\x00"
  printf "\\x$(printf %02x $(($3 & 255)))\\x$(printf %02x $(($3 >> 8)))\\x$(printf %02x "$4")\\x00"
}
table() {  # entry arguments in fours; the places after them empty, the flag 0
  local n=0
  while [ $# -ge 4 ]; do
    entry "$1" "$2" "$3" "$4"
    shift 4
    n=$((n + 1))
  done
  head -c $((20 * (10 - n) + 2)) /dev/zero
}

# The player's gentle table: one result above the one the run will score, one
# below, and no default entry, so the run's score lands between the two.
rec=$work/rec
new_game "$rec"
table HIGH 4000 20000 90 LOW 3000 100 5 >"$rec/topten.gentle"
cp "$rec/topten.gentle" "$work/table.before"
# The maker finishes the garden by the gentle rules and accepts the name
# entry; a garden it finds no way through with one seed may have one with another.
made=
for seed in 1 2 3 4; do
  (cd "$rec" && "$maker" gentle-complete "$work/run.buzzreplay" --seed "$seed" 2>"$work/maker.err") && { made=yes; break; }
done
[ -n "$made" ] || { fail "the replay maker made no recording: $(tail -n 2 "$work/maker.err")"; exit 1; }
# What the name entry made of the player's table.
cmp -s "$rec/topten.gentle" "$work/table.before" && fail "the recorded run entered no result into the gentle table"

# The table somebody else has: ten results far above the run's.
table A 1 30000 99 B 1 30000 99 C 1 30000 99 D 1 30000 99 E 1 30000 99 F 1 30000 99 G 1 30000 99 \
  H 1 30000 99 I 1 30000 99 J 1 30000 99 >"$work/other"
play=$work/play
new_game "$play"
lines=()
for disk in none other; do
  rm -f "$play/topten.gentle"
  [ "$disk" = other ] && cp "$work/other" "$play/topten.gentle"
  line=$(cd "$play" && ./buzz --replay "$work/run.buzzreplay" --fast --headless 2>"$work/err")
  status=$?
  [ "$status" -eq 0 ] || fail "gentle table $disk on the disk: exit status $status: $(tail -n 2 "$work/err")"
  lines+=("$line")
  case $disk in
    none) [ -e "$play/topten.gentle" ] && fail "the replay wrote a gentle table to the disk" ;;
    other) cmp -s "$play/topten.gentle" "$work/other" || fail "the replay changed the gentle table on the disk" ;;
  esac
done
echo "${lines[0]}"
[ "${lines[0]}" = "${lines[1]}" ] || fail "the line depends on the gentle table on the disk: ${lines[*]}"
case ${lines[0]} in *"garden_done 1") ;; *) fail "the run did not finish the garden: ${lines[0]}" ;; esac
# Its writes let through: the result goes where it went in the recording,
# among the player's results, not the ones on this disk.
(cd "$play" && ./buzz --replay "$work/run.buzzreplay" --fast --headless --replay-writes >/dev/null 2>"$work/err") ||
  fail "--replay-writes: $(tail -n 2 "$work/err")"
cmp -s "$play/topten.gentle" "$rec/topten.gentle" ||
  fail "the replayed name entry wrote another gentle table than the recorded one"

[ "$failures" -eq 0 ] && echo "PASS"
exit "$((failures > 0))"
