#!/usr/bin/env bash
# Without a display: every failure the start-up can meet ends the game with
# its exact status, never a signal, run after run (the audio thread used to
# crash some of these exits), and nothing in a file's place can hold it.
#   - a missing content file, ten runs each;
#   - a pipe, a device or a directory in the place of every file the
#     start-up opens: the file's usual failure, never a hang;
#   - and no line about a gamepad that is not there.
# Usage: harden_exits.sh <game_dir> <build_dir>
set -u
game_dir=$1
runs=${BUZZ_EXIT_RUNS:-10}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# A fresh copy of the game, changed by `setup`, run until it ends by itself.
# A hang is ended by the timeout's SIGKILL (status 137) and counts as a fault.
run_case() {  # name wanted_status setup expected_stderr_line...
  local name=$1 wanted=$2 setup=$3 status line
  shift 3
  rm -rf "$work/game"
  cp -r "$game_dir" "$work/game"
  (cd "$work/game" && eval "$setup")
  (cd "$work/game" && exec timeout -s KILL 30 ./buzz) 2>"$work/err" </dev/null
  status=$?
  if [ "$status" != "$wanted" ]; then
    if [ "$status" -gt 128 ]; then
      fail "$name: ended by signal $((status - 128)) ($(kill -l $((status - 128)))), wanted status $wanted"
    else
      fail "$name: exit status $status, wanted $wanted"
    fi
    sed 's/^/    /' "$work/err" | tail -15
    return
  fi
  for line in "$@"; do
    grep -qF -- "$line" "$work/err" || { fail "$name: stderr lacks \"$line\""; sed 's/^/    /' "$work/err"; }
  done
  grep -q "AddressSanitizer\|runtime error" "$work/err" && fail "$name: sanitizer report"
  # No gamepad here, which is nothing to complain about.
  grep -q "joystick" "$work/err" && fail "$name: a line about the missing gamepad"
}

# ---- missing content files, each run again and again ----
for i in $(seq "$runs"); do
  run_case "missing hummy.elf (run $i)" 255 "rm bmp/hummy.elf" "fatal error reading bmp/hummy.elf"
  run_case "missing garden.elf (run $i)" 255 "rm bmp/garden.elf" "fatal error reading bmp/garden.elf"
  run_case "missing racket.elf (run $i)" 255 "rm wav/racket.elf" "error reading wav/racket.elf"
  run_case "missing brand.png (run $i)" 0 "rm bmp/brand.png" "Error loading bmp/brand.png"
done

# ---- something other than a file in a file's place ----
# Each place once with each kind. Where the game goes on, the brand picture is
# taken away too, so reaching it proves every file before it was passed.
kinds="fifo device directory"
put() {  # kind path
  rm -f "$2"
  case $1 in
    fifo) mkfifo "$2" ;;
    device) ln -s /dev/zero "$2" ;;
    directory) mkdir "$2" ;;
  esac
}
for kind in $kinds; do
  run_case "$kind as hummy.elf" 255 "put $kind bmp/hummy.elf" "fatal error reading bmp/hummy.elf"
  run_case "$kind as garden.elf" 255 "put $kind bmp/garden.elf" "fatal error reading bmp/garden.elf"
  run_case "$kind as racket.elf" 255 "put $kind wav/racket.elf" "error reading wav/racket.elf"
  run_case "$kind as brand.png" 0 "put $kind bmp/brand.png" "Error loading bmp/brand.png: not a regular file"
  run_case "$kind as topten" 0 "put $kind topten; rm bmp/brand.png" \
    "topten: not loaded: not a regular file" "Error loading bmp/brand.png"
  run_case "$kind as settings" 0 "put $kind settings; rm bmp/brand.png" \
    "settings: not read, the original rules are played: not a regular file" "Error loading bmp/brand.png"
  run_case "$kind as the gentle table" 0 "put $kind topten.gentle; rm bmp/brand.png" \
    "topten.gentle: not loaded: not a regular file" "Error loading bmp/brand.png"
  run_case "$kind as an effect" 0 "put $kind wav/fire.wav; rm bmp/brand.png" \
    "error load wav/fire.wav: not a regular file" "Error loading bmp/brand.png"
  run_case "$kind as the icon" 0 "put $kind bmp/icon.png; rm bmp/brand.png" "Error loading bmp/brand.png"
  run_case "$kind as the font" 0 "put $kind bmp/alpha.png; rm bmp/brand.png" \
    "IMG_Load error: not a regular file" "Error loading bmp/brand.png"
done

if [ "$failures" -ne 0 ]; then
  echo "$failures failures"
  exit 1
fi
echo "failure exits and files in the way, headless: ok"
