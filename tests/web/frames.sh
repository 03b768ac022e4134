#!/usr/bin/env bash
# The same pixels on the desktop and in the browser: the main menu and the
# garden menu of the desktop game in a window under Xvfb, and of the site in
# headless Chromium, byte for byte.
# Usage: frames.sh <game_dir> <site_dir>
set -u
source "$(dirname "$0")/../e2e/lib/xgame.bash"
# The desktop game starts after the browser has played, on a machine that
# may be building: its window is looked up for up to two minutes, not 40 s.
xgame_window_wait=1200
site=$2
mkdir "$work/web"
node "$(dirname "$0")/../../web/check.mjs" "$site" frames "$work/web" || fail "the page did not show both menus"

# The window shows the game at three times its size, each pixel a 3x3 block.
keep() { import -window "$window" png:- | convert - -sample 320x240 -depth 8 "rgb:$work/$1.rgb"; }
xgame_start "$1"
advance b "splash" || exit 1
advance b "title" || exit 1
await_item 0 "no main menu after the title" || exit 1
keep main-menu
advance b "START BUZZING"
await_item 0 "no garden menu" || exit 1
keep garden-menu

for frame in main-menu garden-menu; do
  desktop=$(sha256sum <"$work/$frame.rgb" | cut -c1-16)
  web=$(sha256sum <"$work/web/$frame.rgb" 2>/dev/null | cut -c1-16)
  if [ "$desktop" = "$web" ]; then
    echo "$frame: $desktop on both"
  else
    differ=$(cmp -l "$work/$frame.rgb" "$work/web/$frame.rgb" 2>/dev/null | wc -l)
    fail "$frame: desktop $desktop, browser ${web:-none} ($differ bytes differ)"
  fi
done
[ "$failures" -eq 0 ]
