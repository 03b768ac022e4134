#!/usr/bin/env bash
# Installs the game as a player would (cmake --install into a temporary prefix,
# and the Debian package unpacked into a temporary root), starts the installed
# launcher headless, and checks that the player's files land in the per-user
# game directory and nowhere else.
set -euo pipefail
build_dir=$2
replays=$(cd "$(dirname "$0")/../replays" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run_installed() {  # $1: root holding usr/ or the prefix itself; $2: launcher path
  local home=$work/home-$RANDOM
  mkdir -p "$home"
  HOME=$home XDG_DATA_HOME= SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$2" >"$work/out.txt" 2>&1 &
  local pid=$!
  for _ in $(seq 50); do [ -f "$home/.local/share/buzz/topten" ] && break; sleep 0.1; done
  sleep 0.5
  kill -TERM "$pid" 2>/dev/null || true
  local status=0
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || { echo "launcher ended with $status"; cat "$work/out.txt"; exit 1; }
  local dir=$home/.local/share/buzz
  [ "$(stat -c %s "$dir/topten")" -eq 202 ] || { echo "no 202-byte topten in $dir"; ls -la "$dir"; exit 1; }
  [ -L "$dir/bmp" ] && [ -L "$dir/wav" ] || { echo "bmp/ and wav/ are not links into the data"; exit 1; }
  [ -f "$dir/bmp/hummy.elf" ] || { echo "the data is not reachable through $dir/bmp"; exit 1; }
  if find "$1" -name topten | grep -q .; then echo "a topten was written into the installed tree"; exit 1; fi
  # The command hands its arguments on: a recorded run plays to its own line.
  local line
  line=$(HOME=$home XDG_DATA_HOME= "$2" --replay "$replays/death-sting.buzzreplay" --fast --headless 2>"$work/err.txt") ||
    { echo "the replay through $2 failed"; cat "$work/err.txt"; exit 1; }
  [ "$line" = "$(cat "$replays/death-sting.expected")" ] || { echo "$2 --replay gave \"$line\""; exit 1; }
  echo "ok: $2 keeps its files in $dir and passes its arguments on"
}

prefix=$work/prefix
cmake --install "$build_dir" --prefix "$prefix" >/dev/null
[ -f "$prefix/share/applications/buzz.desktop" ] || { echo "no desktop file"; exit 1; }
grep -q '^Categories=Game;ArcadeGame;' "$prefix/share/applications/buzz.desktop"
[ -f "$prefix/share/icons/hicolor/64x64/apps/buzz.png" ] || { echo "no icon"; exit 1; }
run_installed "$prefix" "$prefix/bin/buzz"

# The same from the Debian package, unpacked into a temporary root.
(cd "$build_dir" && cpack -G DEB -B "$work/pkg" >/dev/null)
deb=$(ls "$work"/pkg/*.deb)
dpkg-deb -f "$deb" Package | grep -qx buzz
root=$work/root
dpkg-deb -x "$deb" "$root"
run_installed "$root" "$root/usr/bin/buzz"
