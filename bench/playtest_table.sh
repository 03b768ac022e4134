#!/bin/bash
# Measures both rule sets at the three player strengths the figures in
# docs/playtest.md are kept for, and prints that page's tables in Markdown.
#
#   bench/playtest_table.sh PLAYTEST [SEEDS]
set -euo pipefail
tester=$1
seeds=${2:-200}
strengths=(
  "a|--late 4 --hold 3"
  "b|--late 6 --hold 4 --lapse-every 36"
  "c|--late 7 --hold 5 --lapse-every 18"
)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for rules in original gentle; do
  for s in "${strengths[@]}"; do
    name=${s%%|*}
    # shellcheck disable=SC2086
    "$tester" --seeds "$seeds" --visible ${s#*|} --rules "$rules" >"$work/$rules-$name.md" &
  done
  wait
done

value() { grep -F "| $2 |" "$1" | head -n 1 | cut -d'|' -f3 | sed 's/^ *//; s/ *$//'; }

echo "| rules | player | one set of lives | with continues | of those, home on the wind | lives lost | game overs |"
echo "|---|---|---:|---:|---:|---:|---:|"
for rules in original gentle; do
  for s in "${strengths[@]}"; do
    name=${s%%|*}
    f=$work/$rules-$name.md
    echo "| $rules | ($name) \`${s#*|}\` | $(value "$f" "finished on one set of lives") | $(value "$f" "finished with continues") | $(value "$f" "of those, carried past the end by the wind that blew the bee away") | $(value "$f" "lives lost in all") | $(value "$f" "game overs in all") |"
  done
done

for rules in original gentle; do
  for s in "${strengths[@]}"; do
    name=${s%%|*}
    f=$work/$rules-$name.md
    total=$(value "$f" "lives lost in all")
    echo
    echo "**$rules ($name)**: $total lives lost; the stretches (256 px) that took 5% or more of them:"
    echo
    echo "| x | lives | share | main causes |"
    echo "|---|---:|---:|---|"
    grep -E '^\| [0-9]+-[0-9]+ \| [0-9]+ \|' "$f" | sort -t'|' -k3,3nr |
      awk -F'|' -v total="$total" '{ n = $3 + 0; if (total > 0 && n * 20 >= total) printf "|%s|%s| %.0f%% |%s|\n", $2, $3, 100 * n / total, $4 }'
  done
done
