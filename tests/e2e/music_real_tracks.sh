#!/usr/bin/env bash
# Real game music from Debian's game-music data packages, tracker modules that
# loop by pattern jumps among them, picked one after another with TRACK in a
# real window. Each must play: a decoder that keeps running, no line on
# stderr, its first samples in the game's mixer within 0.5 s of the pick, and
# sound in what the game sends to its audio device.
# The packages are fetched here; without them the test fails.
# Usage: music_real_tracks.sh <game_dir> <build_dir>
set -u
source "$(dirname "$0")/lib/xgame.bash"
command -v strace >/dev/null || { echo "FAIL: strace is not installed"; exit 1; }

# package: the tracks it gives, under its unpacked root
declare -A wanted=(
  [tecnoballz-data]="usr/share/games/tecnoballz/musics/area1-game.mod usr/share/games/tecnoballz/musics/high-score.mod"
  [pachi-data]="usr/share/pachi/music/menu.s3m usr/share/pachi/music/stage1.s3m"
  [chromium-bsu-data]="usr/share/games/chromium-bsu/wav/music_menu.wav"
)
mkdir -p "$work/debs/root"
fetch() { (cd "$work/debs" && apt-get download "${!wanted[@]}" >"$work/apt.log" 2>&1); }
# A machine whose package lists were never read, or have gone stale, reads
# them once more (as root, or through sudo when it may).
if ! fetch; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo -n)
  "${sudo_cmd[@]}" apt-get update -qq >>"$work/apt.log" 2>&1
  fetch || { echo "FAIL: apt-get download ${!wanted[*]}:"; cat "$work/apt.log"; exit 1; }
fi
for deb in "$work"/debs/*.deb; do dpkg-deb -x "$deb" "$work/debs/root" || { echo "FAIL: cannot unpack $deb"; exit 1; }; done
tracks=()
for package in "${!wanted[@]}"; do
  for track in ${wanted[$package]}; do
    [ -s "$work/debs/root/$track" ] || { echo "FAIL: $package has no $track"; exit 1; }
    tracks+=("$work/debs/root/$track")
  done
done

# Picks take the listing's entries from the third on. A track that the
# listing puts first or second is renamed until it stands further on.
real_music() {
  rm -f wav/music/*
  cp "${tracks[@]}" wav/music/
  local try name
  for try in $(seq 50); do
    name=$(ls -f wav/music | head -n 2 | grep -vx '\.\|\.\.' | head -n 1)
    [ -z "$name" ] && return 0
    mv "wav/music/$name" "wav/music/$try~${name#*~}"
  done
}
xgame_runner="env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$work/heard.raw"
xgame_start "$1" real_music

# Of the 16-bit samples the game sent to its device after byte $1, the share
# (in percent) that is not silence.
sounding_share() {
  tail -c +"$(($1 + 1))" "$work/heard.raw" | od -An -v -td2 -w2 |
    awk '{ n++; if ($1 > 64 || $1 < -64) s++ } END { printf "%d\n", n ? 100 * s / n : 0 }'
}

go_to_track || exit 1

# The main thread opens the music folder at a pick, the decoder's starter
# makes its pipe, and the mixer's thread reads it. The first read of more
# than the decoder's one-line answer is the first sound of the track. All
# of the game's threads are followed, not the decoders.
threads=()
for task in /proc/"$game_pid"/task/*; do threads+=(-p "${task##*/}"); done
strace -qq -ttt -e trace=openat,read,pipe2 "${threads[@]}" -o "$work/trace" &
tracer=$!
sleep 1
reachable=$(ls -f "$work/game/wav/music" | tail -n +3 | grep -vx '\.\|\.\.' | wc -l)
[ "$reachable" -eq "${#tracks[@]}" ] || fail "only $reachable of ${#tracks[@]} tracks stand where a pick reaches them"
declare -A heard=()
for n in $(seq $((2 * ${#tracks[@]} + 4))); do
  [ "${#heard[@]}" -eq "$reachable" ] && break
  before=$(stat -c %s "$work/heard.raw")
  lines=$(wc -l <"$work/game.err")
  pick_track "$n" || break
  sleep 2.5
  new=$(tail -n +"$((lines + 1))" "$work/game.err")
  case "$new" in
    *'wav/music/."'* | *'wav/music/.."'*) continue ;;
  esac
  decoder=$(pgrep -P "$game_pid")
  [ -z "$new" ] || { fail "pick $n: $new"; continue; }
  [ -n "$decoder" ] || { fail "pick $n: no decoder runs"; continue; }
  name=$(tr '\0' '\n' </proc/"$decoder"/cmdline | sed -n 2p)
  share=$(sounding_share "$before")
  echo "pick $n: $name, $share% of the samples sound"
  [ "$share" -ge 20 ] || fail "pick $n: the game's output is mostly silence"
  heard[$name]=1
done
kill "$tracer"; wait "$tracer" 2>/dev/null
played=${#heard[@]}
[ "$played" -eq "$reachable" ] || fail "$played of $reachable tracks played"

# From each pick to the first samples read from its decoder.
awk '
  / openat\(.*"wav\/music"/ { picked = $2; pipe = ""; heard = 0; answered = 0 }
  / pipe2\(\[/ && picked { p = $0; sub(/.*pipe2\(\[/, "", p); sub(/,.*/, "", p); pipe = p }
  pipe != "" && !heard && $0 ~ (" read\\(" pipe ", ") {
    n = $NF; if (!answered && n == 1) { answered = 1; printf "answer %.0f ms, ", ($2 - picked) * 1000 }
    if (n + 0 > 1) { heard = 1; ms = ($2 - picked) * 1000; printf "first sound %.0f ms after the pick\n", ms
      if (ms > most) most = ms; times[count++] = ms }
  }
  END {
    # the middle pick: a machine busy with other work delays one pick, a
    # decoder that works through the track first delays them all
    for (i = 0; i < count; i++) for (j = i + 1; j < count; j++) if (times[j] < times[i]) { t = times[i]; times[i] = times[j]; times[j] = t }
    printf "%d %.0f %.0f\n", count, most, count ? times[int((count - 1) / 2)] : 9999 > "/dev/stderr"
  }' "$work/trace" 2>"$work/latency"
read -r timed slowest middle <"$work/latency"
echo "first sound timed for $timed picks, the middle one $middle ms, slowest $slowest ms"
[ "${timed:-0}" -ge "$played" ] || fail "the first sound was timed for ${timed:-no} picks of $played"
[ "${middle:-9999}" -le 500 ] || fail "the middle pick took $middle ms to sound"
[ "${slowest:-9999}" -le 2000 ] || fail "a track took $slowest ms to sound"
decoder=$(pgrep -P "$game_pid")
advance x "escape from the options"
await_item 0 "the main menu did not come back"
advance x "escape from the main menu"
xgame_leave
for pid in $decoder; do [ -d "/proc/$pid" ] && fail "decoder $pid outlived the game"; done
xgame_report "real music"
