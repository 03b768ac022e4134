#!/usr/bin/env bash
# The desktop plays as designed, in a real window under Xvfb:
# - taps of 30 to 250 ms move a menu's cursor exactly one item, in the
#   three-item main menu and the four-item garden menu; a 900 ms hold moves
#   it several;
# - play keeps a schedule of 55 ms slots (about 10 s of play in the garden's
#   long pollen-only middle, where a bee left to hover lives on). The game
#   writes each decision of its schedule to BUZZ_PACE_LOG; every one must be
#   the 55 ms rule's, every sleep must really be slept, every tick must be one
#   pass of it, and the ticks must keep up with the wall clock except for the
#   time the schedule gave up when the game or the X server was kept from the
#   processor (their run delay in /proc). So a busy machine passes, and a
#   schedule 10% off, or one that sleeps every other pass, fails; the heads-up
#   clock (Clock / 18) reads real seconds;
# - P pauses: the paused mark is up, and the saved Clock does not advance
#   across a 3 s pause; SIGTERM still leaves at once while paused.
# Usage: desktop_play.sh <game_dir> <build_dir>
# Holds are timed in play: never beside another such check.
# ctest-lock: timing
set -u
source "$(dirname "$0")/lib/xgame.bash"
command -v perl >/dev/null || { echo "SKIP: perl is not installed"; exit 0; }

ms() { date +%s%3N; }
pace_log=$work/pace.log
export BUZZ_PACE_LOG=$pace_log
pace_lines() { if [ -f "$pace_log" ]; then wc -l <"$pace_log"; else echo 0; fi; }
# Nanoseconds the game's main thread and the X server were runnable but not running.
run_delay() {
  local total=0 f
  for f in "/proc/$game_pid/task/$game_pid/schedstat" "/proc/$xvfb_pid/schedstat"; do
    [ -r "$f" ] || { echo unknown; return; }
    total=$((total + $(cut -d' ' -f2 "$f")))
  done
  echo "$total"
}
saved_clock() { perl -e 'open F, "<", $ARGV[0] or die; read F, $b, 4; print unpack("V", $b)' "$work/game/savegame"; }

# A 900 ms hold moves the cursor several items (one a pass after 0.3 s). A
# screenshot takes longer than a step, so only where the cursor ends is seen,
# modulo the item count; the exact count is told by the name entry
# (name_entry_taps.sh). Holds of 900, 990 and 1080 ms, each about one menu
# pass longer than the last, cannot all end one item on unless none repeats.
check_hold() {  # count what
  local count=$1 from to ends="" d
  for d in 900 990 1080; do
    from=$(chosen_item "$count")
    tap a "$d"
    sleep 0.4
    to=$(chosen_item "$count")
    ends="$ends $(((to - from + count) % count))"
  done
  [ "$ends" != " 1 1 1" ] || fail "$2: holds of 900 ms and more moved the cursor only as a tap does"
  echo "$2: holds of 900, 990, 1080 ms moved the cursor by (modulo $count):$ends"
}

# Nothing on the clock, a sip scored (so CONTINUE is offered), the bee at
# x 2900, where the garden holds only pollen for well over ten seconds.
calm_save() { write_near_home_save 0 25 1 2900; }

xgame_start "$1" calm_save
advance b "splash" || exit 1
advance b "title" || exit 1
await_item 0 "no main menu after the title" || exit 1

# ---- the three-item main menu ----
check_taps 3 "main menu"
check_hold 3 "main menu"
move_to_item 0 y "back to START BUZZING" || exit 1

# ---- keys as README's table has them ----
# Return is START and Escape is SELECT: in a menu neither chooses nor leaves.
for key in Return Escape BackSpace c; do
  tap "$key" 100
  sleep 0.5
  [ "$(chosen_item 3)" = 0 ] || fail "$key in the main menu: the menu is gone or moved"
done
tap l 100
sleep 0.5
[ "$(chosen_item 3)" = 1 ] || fail "L did not move the cursor down"
tap r 100
sleep 0.5
[ "$(chosen_item 3)" = 0 ] || fail "R did not move the cursor up"
# The guide: L a page on, R a page back, one page a tap; Escape closes it.
move_to_item 1 a "could not reach CHECK THE GUIDE" || exit 1
advance b "CHECK THE GUIDE"
sleep 1
cover=$(signature)
for d in 30 250; do
  tap l "$d"
  sleep 1.2
  [ "$(signature)" != "$cover" ] || fail "a $d ms tap of L did not turn the page"
  tap r "$d"
  sleep 1.2
  [ "$(signature)" = "$cover" ] || fail "a $d ms tap of L and one of R did not come back to the cover"
done
tap Escape 100
await_item 0 "Escape did not close the guide" || exit 1
echo "README's keys: Return, Escape, Backspace and C leave the menu as it is; L and R move it; the guide turns one page a tap"

# Escape to the main menu, then SAVE GARDEN: the saved Clock is read back.
# The loaded garden has a score, so the garden menu offers CONTINUE and has
# four items.
save_garden() {
  press Escape
  await_item 0 "Escape did not bring back the main menu" || return 1
  advance b "START BUZZING"
  await_item 3 "the garden menu did not open on CONTINUE" 4 || return 1
  move_to_item 2 a "could not reach SAVE GARDEN" 4 || return 1
  press b
  sleep 0.5
}

# ---- about ten seconds of play from the saved garden ----
advance b "START BUZZING"
move_to_item 1 a "could not reach LOAD GARDEN" || exit 1
advance b "LOAD GARDEN" || exit 1
await_item 3 "the garden menu did not reopen on CONTINUE" 4 || exit 1
# The times are taken just before the key goes down: the game acts on it at
# its next pass, within 80 ms. The schedule's lines from here on are this
# play's; those written by t_end are the ones inside the measured time.
line_start=$(pace_lines)
delay_start=$(run_delay)
t_start=$(ms)
press b
# The bee is left to hover: steering could carry it out over the top.
sleep 5
shoot play
sleep 5
t_end=$(ms)
line_end=$(pace_lines)
delay_end=$(run_delay)
save_garden || exit 1
clock=$(saved_clock)
line_saved=$(pace_lines)
starved=unknown
[ "$delay_start" != unknown ] && [ "$delay_end" != unknown ] && starved=$(((delay_end - delay_start) / 1000000))
perl -e '
  my ($log, $from, $in_time, $to, $clock, $ms, $starved) = @ARGV;
  my $P = 55;  # ms a slot: 18.2 ticks a second
  open my $f, "<", $log or do { print "no schedule log: $!\n"; exit 1 };
  my @lines = <$f>;
  @lines = @lines[$from .. $to - 1];
  my ($running, $slot, $passes, $in_window, $lost, $restarts, $wrong, $prev_end) = (0, 0, 0, 0, 0, 0, 0, undef);
  for my $i (0 .. $#lines) {
    my $line = $lines[$i];
    if ($line =~ /^restart$/) { $running = 0; next; }
    my ($now, $period, $sleep) = $line =~ /^(\d+) (\d+) (\d+)$/ or do { print "not a schedule line: $line"; exit 1 };
    ++$passes;
    ++$in_window if $from + $i < $in_time;
    # The last sleep was slept: a pass never begins before the one before it woke.
    if (defined $prev_end && $now < $prev_end) { print "pass at $now ms began before the sleep to $prev_end ms was over\n"; ++$wrong; }
    # Every pass owns a slot of 55 ms and sleeps to its end; one late by up to a
    # slot keeps the schedule; one later than that starts it afresh, and the
    # time it was behind is given up.
    my $want = 0;
    if (!$running) { ($running, $slot) = (1, $now); }
    else {
      my $early = $slot + $P - $now;
      if ($early >= 0) { ($want, $slot) = ($early, $slot + $P); }
      elsif (-$early <= $P) { $slot += $P; }
      else {
        $slot = $now;
        if ($from + $i < $in_time && $passes > 1) { $lost += -$early; ++$restarts; }
      }
    }
    if ($sleep != $want) { printf "pass at %d ms slept %d ms, the 55 ms schedule says %d\n", $now, $sleep, $want if $wrong < 5; ++$wrong; }
    $prev_end = $now + $sleep;
  }
  my $rate = $in_window * 1000 / $ms;
  my $kept = $ms - $lost;
  printf "play: %d ticks in %.2f s: %.2f ticks a second; the schedule gave up %d ms in %d restarts; game and X server starved %s ms; %d of %d passes off the 55 ms rule; heads-up clock %.1f s for %.1f s\n",
    $in_window, $ms / 1000, $rate, $lost, $restarts, $starved, $wrong, $passes, $in_window / 18, $kept / 1000;
  my $ok = 1;
  if ($wrong) { print "the schedule is not the 55 ms one\n"; $ok = 0; }
  if ($passes != $clock) { print "$clock ticks saved, $passes scheduled passes: each tick must be one pass\n"; $ok = 0; }
  # Never faster than the schedule, and as fast as it over the time it kept.
  if ($in_window > $ms / $P * 1.1 + 1) { print "faster than 18.2 ticks a second by more than 10%\n"; $ok = 0; }
  if ($in_window < $kept / $P * 0.9) { print "slower than the schedule kept by more than 10%\n"; $ok = 0; }
  # Time given up is time the game or the X server waited for the processor
  # (a pass may also take up to a slot of its own work before it is late).
  if ($starved eq "unknown") { $starved = 0; print "no run delay in /proc: none is allowed for\n"; }
  if ($lost > $starved + $P * $restarts) { print "the schedule gave up $lost ms while starved only $starved ms\n"; $ok = 0; }
  # The heads-up line shows Clock / 18 as seconds: it must read the time played.
  if (abs($in_window / 18 - $kept / 1000) > 1.5) { print "the heads-up clock is off the time played\n"; $ok = 0; }
  exit($ok ? 0 : 1);
' "$pace_log" "$line_start" "$line_end" "$line_saved" "$clock" "$((t_end - t_start))" "$starved" ||
  fail "play did not keep the 55 ms schedule (see above)"
[ "$clock" -gt 0 ] || fail "the saved Clock is 0: no play was saved"

# ---- the four-item garden menu (CONTINUE is offered once something is scored) ----
check_taps 4 "garden menu"
check_hold 4 "garden menu"

# ---- pause: the clock stands still for 3 s ----
before=$(saved_clock)
move_to_item 3 a "could not reach CONTINUE" 4 || exit 1
t_play=$(ms)
press b
sleep 0.3
tap p 60
sleep 3
shoot paused
paused=$shot_file
[ "$(pixel "$paused" 117 91)" = "255,255,255" ] || fail "no paused mark: its frame is $(pixel "$paused" 117 91)"
[ "$(pixel "$paused" 150 100)" = "255,255,255" ] || fail "no pause bars: $(pixel "$paused" 150 100)"
[ "$(pixel "$paused" 140 100)" = "0,0,0" ] || fail "no paused card: $(pixel "$paused" 140 100)"
name=$(xdotool getwindowname "$window")
[ "$name" = "Buzz (paused)" ] || fail "window title while paused is \"$name\""
tap p 60
sleep 0.3
t_out=$(ms)
save_garden || exit 1
after=$(saved_clock)
played=$((t_out - t_play - 3000))  # the play around the pause
allowed=$((played * 20 / 1000 + 5))
echo "pause: $((after - before)) ticks over $((t_out - t_play)) ms with a 3 s pause: at most $allowed for the $played ms of play"
[ $((after - before)) -le "$allowed" ] || fail "the Clock advanced $((after - before)) ticks across a 3 s pause, wanted at most $allowed"
name=$(xdotool getwindowname "$window")
[ "$name" = "Buzz" ] || fail "window title is \"$name\", wanted Buzz"

# ---- SIGTERM while paused still leaves at once ----
move_to_item 3 a "could not reach CONTINUE" 4 || exit 1
press b
sleep 0.3
tap p 60
sleep 0.5
kill -TERM "$game_pid"
for _ in $(seq 30); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$game_pid" 2>/dev/null; then
  fail "still running 3 s after SIGTERM while paused"
else
  wait "$game_pid"
  status=$?
  game_pid=
  [ "$status" = 0 ] || fail "exit status $status after SIGTERM while paused"
  grep -qxF "smack, we've been swatted!" "$work/game.err" || fail "no farewell line after SIGTERM while paused"
fi
xgame_report "desktop play"
