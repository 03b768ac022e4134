#!/usr/bin/env bash
# Damaged tracks in wav/music, in a real window: each format whole, cut, with
# bits flipped, with noise behind its magic and with a garbled middle. TRACK
# is picked through all of them, quickly, while the menu's passes are timed
# from outside; the game must not die, hang or hold a pass. Then the decoder
# is killed in the middle of a track, and last the game itself: no process
# may be left behind.
# Usage: harden_music.sh <game_dir> <build_dir>
set -u
source "$(dirname "$0")/lib/xgame.bash"
command -v strace >/dev/null || { echo "SKIP: strace is not installed"; exit 0; }
tracks=$(cd "$(dirname "$0")/lib" && pwd)/damaged_tracks.py

damage_music() {
  rm -f wav/music/*
  python3 "$tracks" wav/music
}

xgame_start "$1" damage_music
count=$(ls "$work/game/wav/music" | wc -l)
[ "$count" = 25 ] || fail "the table has $count tracks, not 25"

# The decoders the game has started and not yet reaped.
decoders() { pgrep -P "$game_pid"; }

# Picks TRACK until a decoder runs ("." and ".." are picked too, and start
# none); leaves the decoders then running in $running.
pick_until_decoding() {  # what
  local n
  running=
  for n in 1 2 3 4; do
    pick_track "$1 $n"
    sleep 1
    running=$(decoders)
    [ -n "$running" ] && return 0
  done
}

go_to_track || exit 1

# A pick holds the menu's pass for as long as next_track takes: from its
# opening of the music folder to its closing, both on the main thread.
strace -qq -ttt -T -e trace=openat,close -p "$game_pid" -o "$work/picks" &
tracer=$!
sleep 1
for n in $(seq $((count + 5))); do
  pick_track "$n" || break
  kill -0 "$game_pid" 2>/dev/null || { fail "the game died on a damaged track"; break; }
done
sleep 1
kill "$tracer"; wait "$tracer" 2>/dev/null
read -r picks slow longest < <(awk '
  /openat\(.*"wav\/music"/ { fd = $(NF - 1); opened = $1 }
  opened && $0 ~ "close\\(" fd "\\)" {
    d = $NF; gsub(/[<>]/, "", d); took = ($1 + d - opened) * 1000; opened = 0
    n++; if (took > 100) slow++; if (took > most) most = took
  }
  END { printf "%d %d %.1f\n", n, slow, most }' "$work/picks")
echo "picks timed: $picks, over 100 ms: $slow, longest: $longest ms"
[ "${picks:-0}" -ge "$count" ] || fail "too few picks were timed: ${picks:-none}"
# A machine busy with other builds may hold one pick now and then; a pick
# that waits on its decoder would hold them all, and for seconds.
[ "${slow:-99}" -le 1 ] && awk -v l="${longest:-9999}" 'BEGIN { exit !(l < 1000) }' ||
  fail "picks held the menu: $slow of them over 100 ms, longest $longest ms"

# A whole track plays; its decoder killed, the game goes on, and the next pick plays.
rm -f "$work/game/wav/music"/*
mkdir -p "$work/tracks" && python3 "$tracks" "$work/tracks"
cp "$work/tracks/whole.ogg" "$work/tracks/whole.mod" "$work/game/wav/music/"
pick_until_decoding "whole"
victim=$running
[ -n "$victim" ] || fail "no decoder plays the whole track"
kill -9 $victim 2>/dev/null
sleep 1
kill -0 "$game_pid" 2>/dev/null || fail "the game died with its decoder"
grep -q 'its decoder stops$' "$work/game.err" || fail "no line for the killed decoder"
for pid in $victim; do kill -0 "$pid" 2>/dev/null && fail "the killed decoder $pid was not reaped"; done
pick_until_decoding "after the kill"
playing=$running
[ -n "$playing" ] || fail "the pick after the kill plays nothing"

# Each damaged file said what was wrong at most once a pick, naming itself.
others=$(grep -v '^Mix_LoadMUS("wav/music/[a-z.]*"): ' "$work/game.err")
[ -z "$others" ] || fail "unexpected lines on stderr: $others"
grep -q "AddressSanitizer\|runtime error" "$work/game.err" && fail "sanitizer report on stderr"

# The game SIGKILLed in the middle of a track leaves no decoder behind.
kill -9 "$game_pid"
wait "$game_pid" 2>/dev/null
game_pid=
for _ in $(seq 30); do
  left=
  for pid in $playing; do [ -d "/proc/$pid" ] && left="$left $pid"; done
  [ -z "$left" ] && break
  sleep 0.1
done
[ -z "$left" ] || fail "decoders left after the game was killed:$left ($(cat /proc/${left# }/stat 2>/dev/null))"
xgame_report "damaged music"
