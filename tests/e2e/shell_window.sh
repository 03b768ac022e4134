#!/usr/bin/env bash
# Plays through the menus as a player would, in a real window under Xvfb:
# splash, title, main menu, options and back, START BUZZING, FRESH GARDEN into
# play, Escape back to the main menu, X to the farewell, a key to leave.
# Usage: shell_window.sh <game_dir> <build_dir>
set -u
game_dir=$1
for tool in Xvfb xdotool import convert; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 0; }
done

work=$(mktemp -d)
xvfb_pid=
game_pid=
cleanup() {
  if [ -n "${BUZZ_SHOTS:-}" ]; then
    mkdir -p "$BUZZ_SHOTS" && cp "$work"/*.png "$BUZZ_SHOTS"/ 2>/dev/null
  fi
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# ---- a display of our own ----
display=
for n in $(seq 91 140); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=$n; break; fi
done
[ -n "$display" ] || { echo "FAIL: no free display number"; exit 1; }
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display"
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

# ---- the game ----
cp -r "$game_dir" "$work/game"
unset SDL12COMPAT_WINDOW_SCALING SDL12COMPAT_SCALE_METHOD
export SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
(cd "$work/game" && exec ./buzz) 2>"$work/game.err" &
game_pid=$!

window=
for _ in $(seq 100); do
  window=$(xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | head -1)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "FAIL: no game window"; cat "$work/game.err"; exit 1; }
xdotool windowfocus "$window" 2>/dev/null
xdotool mousemove --window "$window" 5 5

# A menu acts only on a press that is the last event of its 80 ms pass, so
# keys are held for about 150 ms. The machine may be busy: rather than trust
# fixed delays, each step waits until the window shows that it took effect.
press() {
  xdotool keydown "$1"
  sleep 0.15
  xdotool keyup "$1"
}

shot_no=0
shot_file=
shoot() {  # name: sets shot_file to a new screenshot of the game window
  shot_no=$((shot_no + 1))
  shot_file="$work/$(printf %02d "$shot_no")-$1.png"
  import -window "$window" "$shot_file"
}

signature() { import -window "$window" -resize 64x48 -depth 4 rgb:- 2>/dev/null | md5sum; }

# Presses a key until the window changes (a few tries, in case a press fell
# into a wait's throw-away polls).
advance() {  # key what
  local before tries i
  before=$(signature)
  for tries in 1 2 3; do
    press "$1"
    for i in $(seq 30); do
      [ "$(signature)" != "$before" ] && { sleep 0.3; return 0; }
      sleep 0.15
    done
  done
  fail "$2: nothing changed"
  return 1
}

scale=3
# "R,G,B" of the game's pixel (x, y) in a screenshot
pixel() {
  local x=$(($2 * scale + scale / 2)) y=$(($3 * scale + scale / 2))
  convert "$1" -crop "1x1+$x+$y" -depth 8 -format '%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]' info:
}

# Item frames of a three-item menu whose longest text is 15 characters (the
# main menu before any garden is done): the top edge of item i runs along
# y 67 + 32 i, from x 93 to 229.
frame_top() { pixel "$1" 150 $((67 + 32 * $2)); }

chosen_item() {
  local i
  shoot menu
  for i in 0 1 2; do
    [ "$(frame_top "$shot_file" "$i")" = "255,255,255" ] && { echo "$i"; return; }
  done
  echo none
}

await_item() {  # index what
  local i
  for i in $(seq 40); do
    [ "$(chosen_item)" = "$1" ] && return 0
    sleep 0.25
  done
  fail "$2"
  return 1
}

# ---- splash and title ----
for _ in $(seq 100); do
  colours=$(import -window "$window" -resize 64x48 png:- 2>/dev/null | convert - -format %k info:)
  [ "${colours:-1}" -gt 1 ] && break
  sleep 0.2
done
sleep 0.5
advance b "splash" || exit 1
advance b "title" || exit 1
await_item 0 "no main menu after the title" || exit 1

shoot main-menu
main=$shot_file
width=$(identify -format '%w' "$main")
height=$(identify -format '%h' "$main")
[ "$width" = 960 ] && [ "$height" = 720 ] || fail "window is ${width}x$height, wanted 960x720"
[ "$(frame_top "$main" 0)" = "255,255,255" ] || fail "START BUZZING frame is $(frame_top "$main" 0), wanted white"
[ "$(frame_top "$main" 1)" = "192,192,192" ] || fail "CHECK THE GUIDE frame is $(frame_top "$main" 1), wanted grey 192"
[ "$(frame_top "$main" 2)" = "192,192,192" ] || fail "OPTIONS frame is $(frame_top "$main" 2), wanted grey 192"
[ "$(pixel "$main" 2 217)" = "0,0,0" ] || fail "legend bar is $(pixel "$main" 2 217), wanted black"
[ "$(pixel "$main" 318 228)" = "0,0,0" ] || fail "legend bar end is $(pixel "$main" 318 228), wanted black"

# ---- options and back: up from the first item wraps round to OPTIONS ----
# A held key moves the cursor at every menu pass, so this one is a tap.
for _ in $(seq 8); do
  [ "$(chosen_item)" = 2 ] && break
  xdotool key y
  sleep 0.5
done
await_item 2 "could not reach OPTIONS" || exit 1
advance b "OPTIONS"
shoot options
advance x "escape from the options"
await_item 0 "the main menu did not come back on its first item"

# ---- START BUZZING, FRESH GARDEN, a little flying ----
advance b "START BUZZING"
shoot garden-menu
advance b "FRESH GARDEN"
xdotool keydown Right
sleep 1
shoot play
xdotool keyup Right
sleep 0.3
press Escape
await_item 0 "Escape in play did not bring back the main menu"

# ---- escape, farewell, a key ----
advance x "escape from the main menu"
shoot farewell
status=
for _ in 1 2 3; do
  press b
  for _ in $(seq 40); do
    if ! kill -0 "$game_pid" 2>/dev/null; then
      wait "$game_pid"
      status=$?
      game_pid=
      break 2
    fi
    sleep 0.1
  done
done
[ "$status" = 0 ] || fail "exit status ${status:-none (still running)}, wanted 0"
grep -q "AddressSanitizer\|runtime error" "$work/game.err" && fail "sanitizer report on stderr"

if [ "$failures" -ne 0 ]; then
  echo "--- game stderr"
  cat "$work/game.err"
  exit 1
fi
echo "window play-through: ok"
