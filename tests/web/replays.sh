#!/usr/bin/env bash
# The same game in the browser, tick for tick and pixel for pixel: every
# recorded run played in the page prints its expected line, and the hash of
# each new picture on its screen, at the same poll, is the desktop game's.
# Usage: replays.sh <game_dir> <site_dir> <replay_dir>
set -uo pipefail
game=$(cd "$1" && pwd)
site=$2
replays=$(cd "$3" && pwd)
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

mkdir "$work/web" "$work/game"
node "$(dirname "$0")/../../web/check.mjs" "$site" replays "$replays" "$work/web" || failed=1

# A game directory of its own, so the player's files are nobody's.
ln -s "$game/bmp" "$game/wav" "$work/game/"
cp "$game/buzz" "$work/game/"
cd "$work/game" || exit 1
for file in "$replays"/*.buzzreplay; do
  name=$(basename "$file" .buzzreplay)
  ./buzz --replay "$file" --fast --headless --frame-hashes >"$work/$name.frames" 2>/dev/null
  frames=$(grep -c '^frame ' "$work/$name.frames")
  if [ "$frames" -lt 5 ]; then
    fail "$name: the desktop game printed $frames frame hashes"
  elif ! [ -s "$work/web/$name.frames" ]; then
    fail "$name: the page printed nothing"
  elif cmp -s "$work/$name.frames" "$work/web/$name.frames"; then
    echo "$name: $frames pictures, the same on both"
  else
    first=$(diff "$work/$name.frames" "$work/web/$name.frames" | grep -m1 '^[<>]')
    differ=$(diff "$work/$name.frames" "$work/web/$name.frames" | grep -c '^<')
    fail "$name: $differ of $frames lines differ, the first: $first"
  fi
done
exit $failed
