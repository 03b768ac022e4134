#!/bin/sh
# Starts an installed Buzz. The game reads its pictures and sounds, and writes
# its "savegame" and "topten", relative to its working directory, so each user
# gets a game directory of their own whose bmp/ and wav/ point at the
# installed data.
set -eu

here=$(dirname "$(readlink -f "$0")")
prefix=$(dirname "$here")
data="$prefix/share/buzz"
program="$prefix/libexec/buzz/buzz"

dir="${XDG_DATA_HOME:-${HOME:?HOME is not set}/.local/share}/buzz"
mkdir -p "$dir"

for part in bmp wav; do
  link="$dir/$part"
  if [ -L "$link" ] || [ ! -e "$link" ]; then
    # A link from an earlier install (maybe another prefix) is renewed.
    ln -sfn "$data/$part" "$link"
  else
    echo "buzz: keeping your own $link" >&2
  fi
done

cd "$dir"
exec "$program" "$@"
