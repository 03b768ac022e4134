# Shared by the end-to-end scripts that play the game in a real window under
# Xvfb: a display of their own, the game started in a copy of its directory,
# key presses held as a player would, and screenshots read back at game pixels.
# Source it, then call xgame_start <game_dir> [setup_function].

for tool in Xvfb xdotool import convert; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 0; }
done

# An X tool that blocks (a window gone mid-call) must not stall a whole run.
# ImageMagick can stall in its own handler of the first TERM, hence -k.
xdotool() { timeout -k 5 30 xdotool "$@"; }
import() { timeout -k 5 30 import "$@"; }

work=$(mktemp -d)
xvfb_pid=
game_pid=
window=
failures=0
shot_no=0
shot_file=
scale=3

# Ends this script's Xvfb, if it is still up.
xgame_stop_display() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=
  fi
}

xgame_cleanup() {
  if [ -n "${BUZZ_SHOTS:-}" ]; then
    mkdir -p "$BUZZ_SHOTS" && cp "$work"/*.png "$BUZZ_SHOTS"/ 2>/dev/null
  fi
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  xgame_stop_display
  rm -rf "$work"
}
trap xgame_cleanup EXIT

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

xgame_display() {
  # Xvfb picks a free display itself and names it once it is ready. Many
  # starting at once (tests side by side) can take a while, and one that
  # loses a display number to another gives up: it is started again.
  local n= try
  for try in 1 2 3; do
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 600); do
      [ -s "$work/display" ] && break
      kill -0 "$xvfb_pid" 2>/dev/null || break
      sleep 0.1
    done
    n=$(head -n 1 "$work/display")
    [ -n "$n" ] && break
    xgame_stop_display
  done
  [ -n "$n" ] || { echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
  export DISPLAY=":$n"
}

# xgame_start game_dir [function run inside the copied game directory first]
# The game is started as by a player who has chosen the original rules
# before; with xgame_first_start=1 it meets its first start, with no
# settings file.
xgame_start() {
  xgame_display
  xgame_launch "$@"
}

# As xgame_start, on the display already up: a fresh copy of the game each time.
xgame_launch() {
  rm -rf "$work/game"
  cp -r "$1" "$work/game"
  [ -n "${xgame_first_start:-}" ] || printf 'rules original\n' >"$work/game/settings"
  [ -n "${2:-}" ] && (cd "$work/game" && "$2")
  unset SDL12COMPAT_WINDOW_SCALING SDL12COMPAT_SCALE_METHOD
  export SDL_AUDIODRIVER=dummy
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
  # xgame_runner: a command the game runs under (valgrind), empty by default.
  (cd "$work/game" && exec ${xgame_runner:-} ./buzz) 2>"$work/game.err" &
  game_pid=$!
  # A busy machine (a parallel test run) can take a while to map the window,
  # and SDL may replace its first window with another while it sets up a
  # renderer: the window is looked up again until it shows a picture.
  local colours found=
  for _ in $(seq "${xgame_window_wait:-400}"); do
    window=$(xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | tail -1)
    if [ -n "$window" ]; then
      found=1
      colours=$(import -window "$window" -resize 64x48 png:- 2>/dev/null | convert - -format %k info: 2>/dev/null)
      [ "${colours:-1}" -gt 1 ] && break
    fi
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$found" ] && [ "${colours:-1}" -gt 1 ] || {
    echo "FAIL: no game window showing a picture on $DISPLAY"
    kill -0 "$game_pid" 2>/dev/null || echo "(the game is no longer running)"
    xwininfo -root -tree 2>&1 | grep -i buzz
    cat "$work/game.err"
    exit 1
  }
  xdotool windowfocus "$window" 2>/dev/null
  xdotool mousemove --window "$window" 5 5 2>/dev/null
  sleep 0.5
}

# A menu acts only on a press that is the last event of its 80 ms pass, so
# keys are held for about 150 ms.
press() {
  xdotool keydown "$1"
  sleep "${2:-0.15}"
  xdotool keyup "$1"
}

shoot() {  # name: sets shot_file to a new screenshot of the game window
  shot_no=$((shot_no + 1))
  shot_file="$work/$(printf %02d "$shot_no")-$1.png"
  import -window "$window" "$shot_file"
}

signature() { import -window "$window" -resize 64x48 -depth 4 rgb:- 2>/dev/null | md5sum; }

# From the start of the game to OPTIONS with the cursor on TRACK.
go_to_track() {
  advance b "splash" && advance b "title" && await_item 0 "no main menu after the title" &&
    move_to_item 2 y "could not reach OPTIONS" && advance b "OPTIONS" &&
    move_to_item 2 y "could not reach TRACK" 4
}

# Chooses TRACK in OPTIONS (the cursor on it) and waits for the menu to come
# back changed.
pick_track() {
  local before
  before=$(signature)
  press b
  for _ in $(seq 40); do
    [ "$(signature)" != "$before" ] && return 0
    sleep 0.1
  done
  fail "TRACK pick $1: the menu never came back"
  return 1
}

# The machine may be busy: rather than trust fixed delays, a step presses its
# key until the window shows that it took effect (a few tries, in case a press
# fell into a wait's throw-away polls).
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

# "R,G,B" of the game's pixel (x, y) in a screenshot
pixel() {
  local x=$(($2 * scale + scale / 2)) y=$(($3 * scale + scale / 2))
  convert "$1" -crop "1x1+$x+$y" -depth 8 -format '%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]' info:
}

# The chosen item of a menu of `count` items (default 3): the top edge of
# item i's frame runs along y 120 - 16 count - 5 + 32 i, and every menu of
# the game spans x 150.
chosen_item() {  # [count]
  local i count=${1:-3}
  shoot menu
  for i in $(seq 0 $((count - 1))); do
    [ "$(pixel "$shot_file" 150 $((115 - 16 * count + 32 * i)))" = "255,255,255" ] && { echo "$i"; return; }
  done
  echo none
}

await_item() {  # index what [count]
  local i
  for i in $(seq 40); do
    [ "$(chosen_item "${3:-3}")" = "$1" ] && return 0
    sleep 0.25
  done
  fail "$2"
  return 1
}

# Taps a key until the menu's cursor is on the wanted item.
move_to_item() {  # index key what [count]
  for _ in $(seq 10); do
    [ "$(chosen_item "${4:-3}")" = "$1" ] && return 0
    xdotool key "$2"
    sleep 0.5
  done
  await_item "$1" "$3" "${4:-3}"
}

tap() {  # key ms: one xdotool, so no program start-up lengthens the hold
  xdotool keydown "$1" sleep "$(printf '%d.%03d' $(($2 / 1000)) $(($2 % 1000)))" keyup "$1"
}

# Each tap length moves the cursor of a count-item menu one item down (a) and
# back up (y).
check_taps() {  # count what
  local count=$1 from to d key want
  for d in 30 60 100 150 250; do
    for key in a y; do
      from=$(chosen_item "$count")
      tap "$key" "$d"
      sleep 0.5
      to=$(chosen_item "$count")
      if [ "$key" = a ]; then want=$(((from + 1) % count)); else want=$(((from + count - 1) % count)); fi
      [ "$to" = "$want" ] || fail "$2: a $d ms tap of $key moved the cursor from $from to $to, wanted $want"
    done
  done
  echo "$2: taps of 30..250 ms moved one item each"
}


# From the farewell picture: a key, and the game must end with status 0.
xgame_leave() {
  local status=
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
}

# The spider's home x in the garden of the current directory: the last
# spider-home bud's column.
spider_home_x() {
  local width flowers home_bud
  IFS=, read -r width _ flowers _ < <(grep '^#:' bmp/garden.elf | cut -c3-)
  home_bud=$(grep '^g:' bmp/garden.elf | awk -F, '$5 == 27 { print NR - 1 }' | tail -1)
  echo $((home_bud * (width / flowers) - 4))
}

# A saved garden that puts the bee just short of the spider's home, or at
# bug_x when given (the web broken, the spider fallen), written into the
# current directory: the seven saved blocks, little-endian, and no bud
# records: the buds keep the values the game built at start-up.
write_near_home_save() {  # clock score percent [bug_x]
  local clock=$1 score=$2 percent=$3
  local width height flowers column backdrop extra home_x
  IFS=, read -r width height flowers backdrop extra < <(grep '^#:' bmp/garden.elf | cut -c3-)
  column=$((width / flowers))
  home_x=$(spider_home_x)
  local bug_x=${4:-$((home_x - 40))}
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

xgame_report() {  # name
  if [ "$failures" -ne 0 ]; then
    echo "--- game stderr"
    cat "$work/game.err"
    exit 1
  fi
  echo "$1: ok"
}
