#!/usr/bin/env bash
# SIGTERM and SIGINT in every phase of a run, in a real window under Xvfb:
# the splash, the main menu, the options, play, the guide, right after SAVE
# GARDEN, the white fade, the name entry, and right after its accepting A.
# Each time both lines reach stderr, the game ends with status 0 (no launcher
# off the handheld), no sanitizer speaks, and "topten" and "savegame" are
# whole: 202 bytes, and 252 + 36 per bud.
# Usage: harden_signals.sh <game_dir> <build_dir>
set -u
game_dir=$1
lib=$(dirname "$0")/lib/xgame.bash
overall=0

# Ends the game with the signal and checks how it left. Runs inside a phase.
swat() {  # TERM|INT phase
  local sig=$1 phase=$2 status= size
  kill -"$sig" "$game_pid"
  for _ in $(seq 150); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$game_pid" 2>/dev/null; then
    fail "$phase: still running 15 s after SIG$sig"
    kill -KILL "$game_pid"
  fi
  wait "$game_pid"
  status=$?
  game_pid=
  [ "$status" = 0 ] || fail "$phase: exit status $status after SIG$sig, wanted 0"
  grep -qx "caught signal $(kill -l "$sig")" "$work/game.err" || fail "$phase: no \"caught signal $(kill -l "$sig")\""
  grep -qxF "smack, we've been swatted!" "$work/game.err" || fail "$phase: no \"smack, we've been swatted!\""
  grep -q "AddressSanitizer\|runtime error\|LeakSanitizer" "$work/game.err" && fail "$phase: sanitizer report"
  size=$(stat -c %s "$work/game/topten" 2>/dev/null || echo 202)
  [ "$size" = 202 ] || fail "$phase: topten is $size bytes, wanted 202"
  if [ -e "$work/game/savegame" ]; then
    size=$(stat -c %s "$work/game/savegame")
    [ "$size" -ge 252 ] && [ $(((size - 252) % 36)) = 0 ] || fail "$phase: savegame is $size bytes, not 252 + 36 n"
  fi
  if [ "$failures" -ne 0 ]; then
    echo "--- game stderr ($phase)"
    cat "$work/game.err"
  else
    echo "SIG$sig in $phase: ok"
  fi
  return "$failures"
}

to_main_menu() {
  advance b "splash" && advance b "title" && await_item 0 "no main menu after the title"
}

to_garden_menu() {
  to_main_menu && advance b "START BUZZING"
}

# A saved garden that puts the bee just short of the spider's home, with a
# score that enters the table: flying right brings the homecoming at once.
write_near_home() { write_near_home_save 3300 500 12; }

# LOAD GARDEN, CONTINUE, and right past the spider's home.
to_homecoming() {
  to_garden_menu &&
    move_to_item 1 a "could not reach LOAD GARDEN" &&
    advance b "LOAD GARDEN" &&
    await_item 3 "the garden menu did not reopen on CONTINUE" 4 &&
    advance b "CONTINUE" || return 1
  xdotool keydown Right
  sleep 1.2
  xdotool keyup Right
}

name_box_up() { shoot results; [ "$(pixel "$shot_file" 200 120)" = "144,191,239" ]; }

# Mean brightness of the window, 0 to 100.
brightness() { shoot fade; convert "$shot_file" -colorspace gray -format '%[fx:int(100*mean)]' info:; }

phase() {  # name function
  (
    source "$lib"
    "$2" || exit 1
  )
  [ $? = 0 ] || { echo "FAIL: $1"; overall=$((overall + 1)); }
}

in_splash() { xgame_start "$game_dir" && swat INT splash; }
in_main_menu() { xgame_start "$game_dir" && to_main_menu && swat TERM "main menu"; }
in_options() {
  xgame_start "$game_dir" && to_main_menu && move_to_item 2 y "could not reach OPTIONS" &&
    advance b "OPTIONS" && swat INT options
}
in_play() {
  xgame_start "$game_dir" && to_garden_menu && advance b "FRESH GARDEN" || return 1
  xdotool keydown Right
  sleep 1
  swat TERM play
  local result=$?
  xdotool keyup Right
  return $result
}
in_guide() {
  xgame_start "$game_dir" && to_main_menu && move_to_item 1 a "could not reach CHECK THE GUIDE" &&
    advance b "CHECK THE GUIDE" && swat INT guide
}
# The signal lands while the save is being written, or just after.
in_save() {
  xgame_start "$game_dir" && to_garden_menu && move_to_item 2 a "could not reach SAVE GARDEN" || return 1
  xdotool keydown b
  sleep 0.12
  xdotool keyup b
  swat TERM "saving the garden"
}
in_fade() {
  xgame_start "$game_dir" write_near_home && to_homecoming || return 1
  local seen=
  for _ in $(seq 120); do
    name_box_up && break
    [ "$(brightness)" -ge 85 ] && { seen=1; break; }
    sleep 0.05
  done
  [ -n "$seen" ] || echo "note: the fade went by unseen; the signal lands in the name entry"
  swat INT "the white fade"
}
in_name_entry() {
  xgame_start "$game_dir" write_near_home && to_homecoming || return 1
  local up=
  for _ in $(seq 80); do name_box_up && { up=1; break; }; sleep 0.25; done
  [ -n "$up" ] || { fail "no name entry screen"; return 1; }
  press Up 0.2
  swat TERM "name entry"
}
# The signal lands while the table is being written, or just after.
in_name_accepted() {
  xgame_start "$game_dir" write_near_home && to_homecoming || return 1
  local up=
  for _ in $(seq 80); do name_box_up && { up=1; break; }; sleep 0.25; done
  [ -n "$up" ] || { fail "no name entry screen"; return 1; }
  xdotool keydown a
  sleep 0.12
  xdotool keyup a
  swat INT "accepting the name"
}

phase splash in_splash
phase "main menu" in_main_menu
phase options in_options
phase play in_play
phase guide in_guide
phase "saving the garden" in_save
phase "the white fade" in_fade
phase "name entry" in_name_entry
phase "accepting the name" in_name_accepted
[ "$overall" = 0 ] || exit 1
echo "signals in every phase: ok"
