#!/usr/bin/env bash
# Full-screen pictures that fail later in a run, played in a real window
# under Xvfb: the game must end with status 0 every time, never by a signal
# (the audio thread used to crash these exits, every run for the guide).
# Each case runs BUZZ_EXIT_RUNS times, 2 by default since a played path takes
# a while on a small machine; the same exits run ten times over, without a
# window, in harden_exits.sh.
#   - a guide page missing, when the guide is opened;
#   - bmp/farewell.png missing, when the main menu is left;
#   - bmp/tentry.png missing, after a homecoming whose result does not enter
#     the top ten.
# Usage: harden_exits_window.sh <game_dir> <build_dir>
set -u
game_dir=$1
runs=${BUZZ_EXIT_RUNS:-2}
source "$(dirname "$0")/lib/xgame.bash"
source "$(dirname "$0")/lib/ending.bash"

no_cover() { rm bmp/cover.png; }
no_farewell() { rm bmp/farewell.png; }

# A table of ten results of 10000 points, and a saved garden whose bee is
# already past the spider's home with 500 points: CONTINUE brings the
# homecoming at once, and its result stays out of the table.
behind_the_table() {
  rm bmp/tentry.png
  perl -e 'print pack("a12 V s< s<", "BEST", 1800, 10000, 50) for 1 .. 10; print pack("s<", 0)' > topten
  write_near_home_save 3300 500 12 $(($(spider_home_x) + 40))
}

guide_page() {
  xgame_launch "$game_dir" no_cover && to_main_menu &&
    move_to_item 1 a "could not reach CHECK THE GUIDE" || return 1
  press_to_end b
  expect_end "guide page missing (run $1)" 20 0 "Error loading bmp/cover.png"
}

farewell() {
  xgame_launch "$game_dir" no_farewell && to_main_menu || return 1
  press_to_end x
  expect_end "farewell.png missing (run $1)" 20 0 "Error loading bmp/farewell.png"
}

results() {
  xgame_launch "$game_dir" behind_the_table && to_garden_menu &&
    move_to_item 1 a "could not reach LOAD GARDEN" && advance b "LOAD GARDEN" &&
    await_item 3 "the garden menu did not reopen on CONTINUE" 4 || return 1
  press b
  expect_end "tentry.png missing, result out of the table (run $1)" 60 0 "Error loading bmp/tentry.png"
}

xgame_display
for i in $(seq "$runs"); do
  for case in guide_page farewell results; do
    failures=0
    "$case" "$i" || { overall_failed=1; [ -n "$game_pid" ] && kill -KILL "$game_pid" 2>/dev/null; game_pid=; }
  done
done
[ -z "${overall_failed:-}" ] || exit 1
echo "picture failures in a window, $runs runs each: ok"
