#!/usr/bin/env bash
# Plays through the menus as a player would, in a real window under Xvfb:
# splash, title, main menu, options and back, START BUZZING, FRESH GARDEN into
# play, Escape back to the main menu, X to the farewell, a key to leave.
# Usage: shell_window.sh <game_dir> <build_dir>
set -u
source "$(dirname "$0")/lib/xgame.bash"
xgame_start "$1"

# ---- splash and title ----
advance b "splash" || exit 1
advance b "title" || exit 1
await_item 0 "no main menu after the title" || exit 1

shoot main-menu
main=$shot_file
width=$(identify -format '%w' "$main")
height=$(identify -format '%h' "$main")
[ "$width" = 960 ] && [ "$height" = 720 ] || fail "window is ${width}x$height, wanted 960x720"
# The three-item main menu: item frames' top edges at y 67, 99, 131.
[ "$(pixel "$main" 150 67)" = "255,255,255" ] || fail "START BUZZING frame is $(pixel "$main" 150 67), wanted white"
[ "$(pixel "$main" 150 99)" = "192,192,192" ] || fail "CHECK THE GUIDE frame is $(pixel "$main" 150 99), wanted grey 192"
[ "$(pixel "$main" 150 131)" = "192,192,192" ] || fail "OPTIONS frame is $(pixel "$main" 150 131), wanted grey 192"
[ "$(pixel "$main" 2 217)" = "0,0,0" ] || fail "legend bar is $(pixel "$main" 2 217), wanted black"
[ "$(pixel "$main" 318 228)" = "0,0,0" ] || fail "legend bar end is $(pixel "$main" 318 228), wanted black"

# ---- options and back: up from the first item wraps round to OPTIONS ----
# A held key moves the cursor at every menu pass, so this one is a tap.
move_to_item 2 y "could not reach OPTIONS" || exit 1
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
xgame_leave
xgame_report "window play-through"
