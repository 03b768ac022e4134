#!/usr/bin/env bash
# Damaged tracks in wav/music, in a real window: a cut WAV that never reaches
# its end and random bytes behind the magic of FLAC, Ogg, MP3 and tracker
# modules. Start-up takes the first, the TRACK item steps through the rest,
# and the game must still play and leave as usual.
# Usage: harden_music.sh <game_dir> <build_dir>
set -u
source "$(dirname "$0")/lib/xgame.bash"

# The same bytes every run, any of the 256.
noise() {  # count seed
  printf "$(LC_ALL=C awk -v n="$1" -v seed="$2" 'BEGIN { srand(seed); for (i = 0; i < n; i++) printf "\\%03o", int(rand() * 256) }')"
}

damage_music() {
  local meadow
  meadow=$(ls wav/music/*.wav | head -1)
  head -c 300000 "$meadow" >wav/music/cut.wav
  rm -f wav/music/evening_meadow.wav wav/music/garden_hop.wav
  { printf 'fLaC'; noise 20000 7; } >wav/music/noise.flac
  { printf 'OggS'; noise 20000 8; } >wav/music/noise.ogg
  { printf 'ID3\003'; noise 20000 9; } >wav/music/noise.mp3
  { noise 1080 10; printf 'M.K.'; noise 3000 11; } >wav/music/noise.mod
}

xgame_start "$1" damage_music

# A pick of TRACK may take the game a few seconds while it checks the track:
# wait for the menu to show the new number rather than pressing again.
pick_track() {
  local before
  before=$(signature)
  press b
  for _ in $(seq 80); do
    [ "$(signature)" != "$before" ] && { sleep 0.3; return 0; }
    sleep 0.25
  done
  fail "TRACK pick $1: the menu never came back"
  return 1
}

advance b "splash" || exit 1
advance b "title" || exit 1
await_item 0 "no main menu after the title" || exit 1
move_to_item 2 y "could not reach OPTIONS" || exit 1
advance b "OPTIONS" || exit 1
move_to_item 2 y "could not reach TRACK" 4 || exit 1
for n in 1 2 3 4 5; do
  pick_track "$n" || break
  kill -0 "$game_pid" 2>/dev/null || { fail "the game died on a damaged track"; break; }
done
advance x "escape from the options"
await_item 0 "the main menu did not come back"

# Play goes on: the garden scrolls under a held key.
advance b "START BUZZING"
advance b "FRESH GARDEN"
xdotool keydown Right
sleep 0.5
first=$(signature)
sleep 1
second=$(signature)
xdotool keyup Right
[ "$first" != "$second" ] || fail "the garden stood still in play"
kill -0 "$game_pid" 2>/dev/null || fail "the game died in play"
press Escape
await_item 0 "Escape in play did not bring back the main menu"
advance x "escape from the main menu"
xgame_leave

# The noise behind "fLaC" and "OggS" crashes the mixer's decoders in some
# builds and not in others (it reads memory it never set), so only the cut
# WAV, which never ends in any build, is sure to be refused.
grep -qF 'Mix_LoadMUS("wav/music/cut.wav"): it does not play to its end' "$work/game.err" ||
  fail "the cut WAV was not refused"
grep -q "AddressSanitizer\|runtime error" "$work/game.err" && fail "sanitizer report on stderr"
xgame_report "damaged music"
