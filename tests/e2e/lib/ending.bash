# How a run of the game ended, for the scripts that check failure exits in a
# real window. Source after xgame.bash.

# Waits up to `limit` seconds for the game to end by itself and sets
# end_status to its exit status, or to "hang" (the game is then killed).
await_end() {  # limit
  local tenths=$(($1 * 10))
  end_status=hang
  for _ in $(seq "$tenths"); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$game_pid" 2>/dev/null; then
    kill -KILL "$game_pid"
    wait "$game_pid" 2>/dev/null
  else
    wait "$game_pid"
    end_status=$?
  fi
  game_pid=
}

# The game must end by itself within `limit` seconds with exactly `wanted`,
# never by a signal, with each given line on stderr and no sanitizer report.
expect_end() {  # name limit wanted [stderr line...]
  local name=$1 wanted=$3 line
  await_end "$2"
  shift 3
  if [ "$end_status" = hang ]; then
    fail "$name: still running, wanted status $wanted"
  elif [ "$end_status" != "$wanted" ]; then
    if [ "$end_status" -gt 128 ]; then
      fail "$name: ended by signal $((end_status - 128)), wanted status $wanted"
    else
      fail "$name: exit status $end_status, wanted $wanted"
    fi
  fi
  for line in "$@"; do
    grep -qF -- "$line" "$work/game.err" || fail "$name: stderr lacks \"$line\""
  done
  grep -q "AddressSanitizer\|runtime error" "$work/game.err" && fail "$name: sanitizer report"
  if [ "$failures" -ne 0 ]; then
    echo "--- game stderr ($name)"
    tail -20 "$work/game.err"
    return 1
  fi
  return 0
}

# Presses `key` until the game ends (a press can fall into a wait's
# throw-away polls), at most three times, a few seconds apart.
press_to_end() {  # key
  for _ in 1 2 3; do
    press "$1"
    for _ in $(seq 40); do kill -0 "$game_pid" 2>/dev/null || return 0; sleep 0.1; done
  done
}

to_main_menu() {
  advance b "splash" && advance b "title" && await_item 0 "no main menu after the title"
}

to_garden_menu() {
  to_main_menu && advance b "START BUZZING" && await_item 0 "no garden menu"
}
