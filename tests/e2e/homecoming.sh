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

# The seven saved blocks, little-endian, and no bud records: the buds keep
# the values the game built at start-up.
write_savegame() {
  local width height column backdrop extra home_bud home_x
  IFS=, read -r width height _ backdrop extra < <(grep '^#:' bmp/garden.elf | cut -c3-)
  column=$((width / $(grep '^#:' bmp/garden.elf | cut -d, -f3)))
  home_bud=$(grep '^g:' bmp/garden.elf | awk -F, '$5 == 27 { print NR - 1 }' | tail -1)
  home_x=$((home_bud * column - 4))
  local bug_x=$((home_x - 40))
  perl -e '
    my ($clock, $score, $percent, $bug_x, $home_x, $w, $h, $col, $back, $extra) = @ARGV;
    print pack("V", $clock);
    # Bug: level state mood mood_frame timer score lives dir x y spare wing reach percent
    print pack("s<14", 1, 0, 0, 0, 0, $score, 5, 0, $bug_x, 150, 0, 130, 0, $percent);
    # Spider, fallen on the ground far left of its home, never hunting again
    print pack("s<12", $home_x - 320, 224, 2, 0, 20, 0, 0, 2, -1, $home_x, 10, 0);
    # Web: every strand broken
    my @web = ([18,38,40,39,28,71], [46,70,49,107,32,93], [50,115,46,159,35,132],
               [15,207,42,203,28,154], [9,124,12,157,22,133], [12,68,8,115,22,94]);
    print pack("l<6 s< x2", @$_, 5) for @web;
    # Options: audio ready, noise on, music on, track 2
    print pack("s<4", 1, 1, 1, 2);
    print pack("s<2 S<2", $bug_x - 160, 0, 320, 240);
    print pack("s<6", $w, $h, $col, $back, $extra, 0);
  ' "$clock" "$score" "$percent" "$bug_x" "$home_x" "$width" "$height" "$column" "$backdrop" "$extra" > savegame
}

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
