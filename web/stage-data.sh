#!/usr/bin/env bash
# Gathers what the site's data file holds: the generated pictures and effects,
# the music as Ogg Vorbis (the browser decodes it; the WAV tracks alone would
# be several times the whole site), and the recorded runs.
#
#   web/stage-data.sh GAME_DIR REPLAY_DIR OUT_DIR OGGENC
set -euo pipefail
game=$1 replays=$2 out=$3 oggenc=$4
rm -rf "$out"
mkdir -p "$out/content/wav/music" "$out/replays"
cp -r "$game/bmp" "$out/content/"
find "$game/wav" -maxdepth 1 -type f -exec cp {} "$out/content/wav/" \;
for track in "$game"/wav/music/*; do
  [ -f "$track" ] || continue
  name=$(basename "$track")
  "$oggenc" -Q -q 1 -o "$out/content/wav/music/${name%.*}.ogg" "$track"
done
cp "$replays"/*.buzzreplay "$out/replays/"
touch "$out/stamp"
