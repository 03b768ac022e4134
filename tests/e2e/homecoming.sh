#!/usr/bin/env bash
# A whole run's ending, played in a real window under Xvfb: a saved garden
# that puts the bee just short of the spider's home (the web broken, the
# spider fallen), LOAD GARDEN, CONTINUE, fly right past the home, the flight
# to the hive and the white fade, a name typed with the stick and accepted
# with A. Then "topten" must hold that name and score in second place, and
# the guide's back cover must show the table.
# Usage: homecoming.sh <game_dir> <build_dir>
set -u
source "$(dirname "$0")/lib/xgame.bash"

score=500
percent=12
clock=3300   # 3:03 of play

write_savegame() { write_near_home_save "$clock" "$score" "$percent"; }

xgame_start "$1" write_savegame
advance b "splash" || exit 1
advance b "title" || exit 1
await_item 0 "no main menu after the title" || exit 1

# ---- START BUZZING, LOAD GARDEN, CONTINUE ----
advance b "START BUZZING"
move_to_item 1 a "could not reach LOAD GARDEN" || exit 1
advance b "LOAD GARDEN"
# With a score the garden menu offers CONTINUE and opens on it.
await_item 3 "the garden menu did not reopen on CONTINUE" 4 || exit 1
advance b "CONTINUE"

# ---- fly past the spider's home; the homecoming and the fade follow ----
xdotool keydown Right
sleep 0.6
shoot flying
sleep 0.6
xdotool keyup Right
shoot homecoming
sleep 1
shoot homecoming
# Name entry: wait for its light-blue name box at (61, 108) to (270, 125).
entry=
for _ in $(seq 80); do
  shoot results
  [ "$(pixel "$shot_file" 200 120)" = "144,191,239" ] && { entry=$shot_file; break; }
  sleep 0.25
done
[ -n "$entry" ] || { fail "no name entry screen after the homecoming"; xgame_report homecoming; }

# ---- a name typed with the stick: the first letter up from a space is A ----
press Up 0.2
sleep 0.4
press Right
sleep 0.4
press Up 0.2
sleep 0.4
shoot name
press a
sleep 1
await_item 0 "no main menu after the name was accepted" 4

# ---- the table on disk ----
top=$work/game/topten
[ "$(stat -c %s "$top")" = 202 ] || fail "topten is $(stat -c %s "$top") bytes, wanted 202"
read -r name time got_score got_percent < <(perl -e '
  open my $f, "<", $ARGV[0] or die; binmode $f; local $/; my $d = <$f>;
  my ($name, $time, $score, $percent) = unpack("Z12 V s< s<", substr($d, 20, 20));
  $name =~ s/ /_/g; print "$name $time $score $percent\n";' "$top")
[ "$got_score" = "$score" ] || fail "second entry has score $got_score, wanted $score"
[ "$got_percent" = "$percent" ] || fail "second entry has percent $got_percent, wanted $percent"
[ "$time" -ge "$clock" ] || fail "second entry has time $time, wanted at least $clock"
[[ "$name" =~ ^[A-Z_]*[A-Z][A-Z_]*$ ]] || fail "second entry's name is '$name', wanted letters"
[ "$(perl -e 'open my $f, "<", $ARGV[0]; binmode $f; seek $f, 200, 0; read $f, my $d, 2; print unpack("s<", $d)' "$top")" = 1 ] ||
  fail "the finished garden was not kept in topten"

# ---- the guide's back cover shows the table: R from the cover ----
move_to_item 2 a "could not reach CHECK THE GUIDE" 4 || exit 1
advance b "CHECK THE GUIDE"
advance r "back from the cover"
shoot back-cover
# The second line of the table (y 44 to 50 from x 105) holds ink now.
inked=$(convert "$shot_file" -crop "$((120 * scale))x$((7 * scale))+$((105 * scale))+$((44 * scale))" -format %k info:)
[ "${inked:-1}" -gt 1 ] || fail "the back cover shows no second line"
advance Escape "SELECT out of the guide"
await_item 0 "the guide did not return to the main menu" 4
advance x "escape from the main menu"
xgame_leave
xgame_report "homecoming"
