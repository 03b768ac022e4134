#!/bin/bash
# The play tester in brief: the summary line scripts read, one game per seed,
# and a clear refusal of options it cannot honour.
set -euo pipefail
tester=$1
shift
emulator=("$@")  # empty, or how a cross build runs the tester
human=(--visible --late 7 --hold 5 --lapse-every 18)  # a weak player loses lives on every seed
summary='^playtest: rules (original|gentle) seeds ([0-9]+) one_set ([0-9]+) continues ([0-9]+) lives_lost ([0-9]+)$'
fail() { echo "FAIL: $*" >&2; exit 1; }

# Prints "rules seeds lives_lost" from the last line of a run.
run() {
  local last
  last=$("${emulator[@]}" "$tester" "$@" | tail -n 1)
  [[ $last =~ $summary ]] || fail "last line of playtest $*: '$last'"
  echo "${BASH_REMATCH[1]} ${BASH_REMATCH[2]} ${BASH_REMATCH[5]}"
}

[[ $(run --seeds 1 --rules gentle "${human[@]}") == "gentle 1 "* ]] || fail "gentle rules not reported as such"
read -r rules seeds both < <(run --first 1 --seeds 2 "${human[@]}")
[[ $rules == original && $seeds == 2 ]] || fail "expected original rules on 2 seeds, got $rules $seeds"
read -r _ _ one < <(run --first 1 --seeds 1 "${human[@]}")
read -r _ _ two < <(run --first 2 --seeds 1 "${human[@]}")
# Each seed starts the game's generator afresh: a seed plays the same alone
# as after another one.
((one > 0 && two > 0)) || fail "no lives lost ($one, $two): the check below would prove nothing"
((both == one + two)) || fail "seeds 1 and 2 together lost $both lives, apart $one + $two"

# Holding each key 5 or 6 ticks, the player still gets past every snapper
# and home: its tactics must not hang on one timing.
for hold in 5 6; do
  report=$("${emulator[@]}" "$tester" --seeds 3 --late 4 --hold "$hold")
  snapper=$(grep -E '^\| snapper \|' <<<"$report" || true)
  [[ -z $snapper ]] || fail "snappers took lives from a player holding keys $hold ticks: $snapper"
  if ! [[ $(tail -n 1 <<<"$report") =~ $summary ]] || ((BASH_REMATCH[4] != 100)); then
    fail "a player holding keys $hold ticks did not finish every seed: $(tail -n 1 <<<"$report")"
  fi
done

for bad in "--rules kind" "--late -1" "--late 31" "--hold 0" "--seeds 0" "--lapse-every x" "--seeds" "--fast"; do
  status=0
  # shellcheck disable=SC2086
  "${emulator[@]}" "$tester" $bad >/dev/null 2>&1 || status=$?
  ((status == 2)) || fail "playtest $bad: exit $status, not 2"
done
echo "playtest smoke: all checks held"
