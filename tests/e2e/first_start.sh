#!/usr/bin/env bash
# A new player's first start, in a real window under Xvfb: with no settings
# file the game asks which rules to play before the main menu, with GENTLE
# under the cursor and a line on each. Answering GENTLE writes the settings
# file; play then shows the gentle mark, and flying on into the first
# shooter costs one life: the shot is marked, and the bee, safe for a while,
# blinks.
# Usage: first_start.sh <game_dir> <build_dir>
# ctest-lock: timing
set -u
source "$(dirname "$0")/lib/xgame.bash"

# How many of pixels (x, y) of the game, given as "x,y ...", have colour
# "#RRGGBB" in a screenshot, in one pass over it.
count_colour() {  # file colour x,y...
  local file=$1 colour=$2 format= p
  shift 2
  for p in "$@"; do format+="%[hex:p{$((${p%,*} * scale + scale / 2)),$((${p#*,} * scale + scale / 2))}]\n"; done
  convert "$file" -depth 8 -format "$format" info: | grep -ci "^${colour#\#}"
}

# Pixels of one colour in a band of rows of the game.
colour_in_rows() {  # file colour y0 y1
  convert "$1" -crop "$((320 * scale))x$((($4 - $3) * scale))+0+$(($3 * scale))" -depth 8 txt:- | grep -ci "$2"
}

# The green dots of the lives display, 9 pixels apart along y 223.
lives() { count_colour "$1" "#1BBC1B" 19,223 28,223 37,223 46,223 55,223 64,223 73,223; }

xgame_first_start=1
xgame_start "$1"
advance b "splash" || exit 1
advance b "title" || exit 1

# ---- the question ----
await_item 0 "no question of two items with GENTLE under the cursor" 2 || xgame_report first_start
shoot question
# The title's letters are white, the menu font's lines below nearly so.
[ "$(colour_in_rows "$shot_file" "#FFFFFF" 36 50)" -gt 1000 ] || fail "the question has no title"
[ "$(colour_in_rows "$shot_file" "#FAFAFA" 154 200)" -gt 5000 ] || fail "the question has no line on each rule set"
[ -e "$work/game/settings" ] && fail "a settings file was there before the answer"
press b
await_item 0 "no main menu after the answer" || xgame_report first_start
[ "$(cat "$work/game/settings" 2>/dev/null)" = "rules gentle" ] || fail "the settings file does not hold the gentle rules"

# ---- play, and a life lost ----
advance b "START BUZZING"
await_item 0 "no garden menu" || xgame_report first_start
advance b "FRESH GARDEN"
shoot play
[ "$(count_colour "$shot_file" "#281C50" 288,4 289,4 290,4 291,4 292,4 293,4 294,4 295,4 296,4 297,4 \
  288,6 289,6 290,6 291,6 292,6 293,6 294,6 295,6 296,6 297,6 288,8 290,8 292,8 294,8 296,8)" -gt 4 ] ||
  fail "play does not show the gentle mark"
[ "$(lives "$shot_file")" = 5 ] || fail "a fresh garden does not start with five lives"

# Straight on at the bee's height, the first shooter's shots meet it. The
# window is taken frame after frame (a grab is quicker than a tick) at game
# pixels, each with its time, and read afterwards.
frames=0
grab() {
  frames=$((frames + 1))
  import -window "$window" -filter point -resize 320x240 "$work/frame$frames.miff"
  echo "$frames $(date +%s%3N)" >>"$work/frame-times"
}
# The lives, the pixels of the hit mark's red and of the bee's body above
# the lives display: "lives mark bee".
read_frame() {
  local f=$work/frame$1.miff
  local scale=1
  echo "$(lives "$f") $(colour_in_rows "$f" "#FF1030" 0 200) $(colour_in_rows "$f" "#D88A3F" 0 200)"
}
xdotool keydown Right
hit=
for _ in $(seq 15); do
  for _ in $(seq 30); do grab; done
  [ "$(scale=1 lives "$work/frame$frames.miff")" -lt 5 ] && { hit=$frames; break; }
done
# The flash, the mark and the safe time after the hit: about two seconds.
[ -n "$hit" ] && for _ in $(seq 60); do grab; done
xdotool keyup Right
[ -n "$hit" ] || { fail "no life was lost flying into the first shooter"; xgame_report first_start; }

# The frame that first shows four lives, and what each frame after it shows
# by its time since then.
first=
marked=0 hidden=0 shown=0 before_mark=0 wrong=
while read -r n t; do
  read -r l m b < <(read_frame "$n")
  if [ -z "$first" ]; then
    if [ "$l" -lt 5 ]; then
      first=$n t0=$t
    else
      [ "$m" -gt 0 ] && before_mark=$((before_mark + 1))
      continue
    fi
  fi
  since=$((t - t0))
  # Nothing costs a life in the safe time.
  [ "$since" -le 1200 ] && [ "$l" != 4 ] && [ -z "$wrong" ] && wrong="$l lives $since ms after the first was lost"
  [ "$since" -le 600 ] && [ "$m" -ge 20 ] && marked=$((marked + 1))
  if [ "$since" -ge 600 ] && [ "$since" -le 1400 ]; then
    if [ "$b" -lt 10 ]; then
      [ "$hidden" = 0 ] && convert "$work/frame$n.miff" "$work/blink-$n.png"
      hidden=$((hidden + 1))
    fi
    [ "$b" -ge 50 ] && shown=$((shown + 1))
  fi
done < <(sed -n "$((hit > 30 ? hit - 29 : 1)),\$p" "$work/frame-times")
[ -z "$wrong" ] || fail "$wrong, wanted 4"
[ "$before_mark" = 0 ] || fail "the mark's red was on screen before any life was lost"
echo "a life lost: the mark in $marked frames within 0.6 s; then the bee hidden in $hidden frames and shown in $shown"
[ "$marked" -gt 0 ] || fail "what hit the bee was not marked"
[ "$hidden" -gt 0 ] && [ "$shown" -gt 0 ] || fail "the bee did not blink in the safe time"
for n in $first $((first + 1)) $((first + 2)); do
  [ -f "$work/frame$n.miff" ] && convert "$work/frame$n.miff" "$work/hit-$n.png"
done
grep -q "AddressSanitizer\|runtime error" "$work/game.err" && fail "sanitizer report on stderr"
xgame_report first_start
