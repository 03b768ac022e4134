#!/usr/bin/env bash
# One tap, one step where the game steps, in a real window under Xvfb: in
# the four-item garden menu taps of 30 to 250 ms move the cursor one item;
# in the name entry each tap steps a letter once and a 900 ms hold steps it
# several times, as "topten" shows once the name is accepted. Then the
# four-item main menu (a garden is done) takes the same taps.
# Usage: name_entry_taps.sh <game_dir> <build_dir>
# Holds are timed in play: never beside another such check.
# ctest-lock: timing
set -u
source "$(dirname "$0")/lib/xgame.bash"
command -v perl >/dev/null || { echo "SKIP: perl is not installed"; exit 0; }

score=500
percent=12
clock=3300

# The bee just short of the spider's home, with this run's result.
write_savegame() { write_near_home_save "$clock" "$score" "$percent"; }

xgame_start "$1" write_savegame
advance b "splash" || exit 1
advance b "title" || exit 1
await_item 0 "no main menu after the title" || exit 1
advance b "START BUZZING"
move_to_item 1 a "could not reach LOAD GARDEN" || exit 1
advance b "LOAD GARDEN"
await_item 3 "the garden menu did not reopen on CONTINUE" 4 || exit 1
check_taps 4 "garden menu"
move_to_item 3 a "could not reach CONTINUE" 4 || exit 1
advance b "CONTINUE"

# ---- fly past the spider's home into the name entry ----
xdotool keydown Right
sleep 1.2
xdotool keyup Right
entry=
for _ in $(seq 80); do
  shoot results
  [ "$(pixel "$shot_file" 200 120)" = "144,191,239" ] && { entry=$shot_file; break; }
  sleep 0.25
done
[ -n "$entry" ] || { fail "no name entry screen after the homecoming"; xgame_report "name entry taps"; }
sleep 0.5
# On a busy machine the bee may have drifted home before Right went down; that
# press, made during the homecoming, is the name entry's to take (as on the
# handheld, nothing reads the controls in between). Left puts the cursor back
# on the first letter either way.
tap Left 30
sleep 0.4

# ---- letter i is tapped up i + 1 times, each tap of its own length: ABCDE ----
lengths=(30 60 100 150 250)
for i in 0 1 2 3 4; do
  for _ in $(seq 0 "$i"); do
    tap Up "${lengths[$i]}"
    sleep 0.4
  done
  tap Right "${lengths[$i]}"
  sleep 0.4
done
# ---- a 900 ms hold on the sixth letter ----
tap Up 900
sleep 0.4
shoot name
tap a 60
sleep 1
await_item 0 "no main menu after the name was accepted" 4 || exit 1

name=$(perl -e '
  open my $f, "<", $ARGV[0] or die; binmode $f; local $/; my $d = <$f>;
  my ($name) = unpack("Z12", substr($d, 20, 12)); $name =~ s/ +$//; print $name;' "$work/game/topten")
echo "name entered: \"$name\""
[ "${name:0:5}" = ABCDE ] || fail "taps of 30..250 ms entered \"${name:0:5}\", wanted ABCDE (one step a tap)"
sixth=${name:5:1}
[[ "$sixth" =~ ^[C-Z]$ ]] || fail "a 900 ms hold stepped the sixth letter to \"$sixth\", wanted three steps or more"

# ---- the four-item main menu ----
check_taps 4 "main menu"
advance x "escape from the main menu"
xgame_leave
xgame_report "name entry taps"
