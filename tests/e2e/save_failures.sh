#!/usr/bin/env bash
# The player is told when their files cannot be written, in a real window
# under Xvfb. A garden is loaded, and the garden menu says LOADED; then
# something that is no file takes the place of "savegame": SAVE GARDEN must
# show NOT SAVED in the garden menu for a while and say so on stderr, and
# leave what is there alone; once it is gone, SAVE GARDEN says SAVED. "topten" is a
# directory from the start: the table shows the default, the run's result is
# entered, and the closing screen must say the table could not be written.
# Usage: save_failures.sh <game_dir> <build_dir>
set -u
source "$(dirname "$0")/lib/xgame.bash"

setup() {
  write_near_home_save 3300 500 12
  mkdir topten
}

# The legend bar of the menus, y 216 to 229, as a checksum.
legend_bar() { convert "$1" -crop "$((320 * scale))x$((14 * scale))+0+$((216 * scale))" -depth 8 rgb:- | md5sum; }

# Waits for the bar to show something other than the legend; sets shot_file.
await_notice() {  # name
  for _ in $(seq 20); do
    shoot "$1"
    [ "$(legend_bar "$shot_file")" != "$legend" ] && return 0
    sleep 0.1
  done
  return 1
}

# Waits for a notice to give way to the legend again.
await_legend() {  # what
  for _ in $(seq 40); do
    sleep 0.25
    shoot legend-back
    [ "$(legend_bar "$shot_file")" = "$legend" ] && return 0
  done
  fail "$1 did not give way to the legend"
}

xgame_start "$1" setup
advance b "splash" || exit 1
advance b "title" || exit 1
await_item 0 "no main menu after the title" || exit 1
shoot main-menu
legend=$(legend_bar "$shot_file")
advance b "START BUZZING"
move_to_item 1 a "could not reach LOAD GARDEN" || exit 1
press b
await_notice loaded || fail "the garden menu did not show that the garden was loaded"
loaded=$(legend_bar "$shot_file")
await_item 3 "the garden menu did not reopen on CONTINUE" 4 || exit 1
await_legend "LOADED"

# ---- SAVE GARDEN with a directory where the save goes ----
rm "$work/game/savegame" && mkdir "$work/game/savegame"
move_to_item 2 y "could not reach SAVE GARDEN" 4 || exit 1
press b
await_notice not-saved || fail "the garden menu did not show that the save failed"
not_saved=$(legend_bar "$shot_file")
[ "$not_saved" != "$loaded" ] || fail "NOT SAVED looks like LOADED"
grep -q "^savegame: not saved: not a regular file$" "$work/game.err" || fail "no stderr line for the failed save"
[ -d "$work/game/savegame" ] || fail "what stood in place of savegame was replaced"
await_legend "NOT SAVED"

# ---- and once the way is clear, a save that says so ----
rmdir "$work/game/savegame"
move_to_item 2 y "could not reach SAVE GARDEN again" 4 || exit 1
press b
await_notice saved || fail "the garden menu did not show that the garden was saved"
saved=$(legend_bar "$shot_file")
[ "$saved" != "$not_saved" ] && [ "$saved" != "$loaded" ] || fail "SAVED looks like another notice"
[ -s "$work/game/savegame" ] || fail "no savegame after SAVED"
await_legend "SAVED"

# ---- a homecoming, a name accepted, and a table that cannot be written ----
move_to_item 3 a "could not reach CONTINUE" 4 || exit 1
advance b "CONTINUE"
xdotool keydown Right
sleep 1.2
xdotool keyup Right
entry=
for _ in $(seq 80); do
  shoot results
  [ "$(pixel "$shot_file" 200 120)" = "144,191,239" ] && { entry=$shot_file; break; }
  sleep 0.25
done
[ -n "$entry" ] || { fail "no name entry screen after the homecoming"; xgame_report save_failures; }
press Up 0.2
sleep 0.4
shoot name
press a
closing=
for _ in $(seq 20); do
  sleep 0.25
  shoot table-not-saved
  [ "$(pixel "$shot_file" 200 120)" != "144,191,239" ] && { closing=$shot_file; break; }
done
[ -n "$closing" ] || fail "the name entry did not close"
grep -q "^topten: not replaced, it cannot be read: not a regular file$" "$work/game.err" ||
  fail "no stderr line for the table that was not written"
# The closing screen waits for a button before the main menu.
sleep 1.5
[ "$(chosen_item 4)" = none ] || fail "the closing screen went by without a button"
advance b "the closing screen"
await_item 0 "no main menu after the closing screen" 4
[ -d "$work/game/topten" ] || fail "what stood in place of topten was replaced"
advance x "escape from the main menu"
xgame_leave
xgame_report "save_failures"
