#!/usr/bin/env bash
# Runs an end-to-end script with classic SDL 1.2 first on the library path,
# after making sure the game really loads it from there (a folder that lost
# its library must fail, not quietly test sdl12-compat again).
# Usage: on_classic_sdl.sh <classic_lib_dir> <script> <game_dir> [args...]
set -u
lib_dir=$1 script=$2 game_dir=$3
shift 2
export LD_LIBRARY_PATH=$lib_dir${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}
loaded=$(ldd "$game_dir/buzz" | awk '$1 == "libSDL-1.2.so.0" {print $3}')
if [ "$(realpath -m "$loaded")" != "$(realpath -m "$lib_dir/libSDL-1.2.so.0")" ]; then
  echo "FAIL: the game loads libSDL-1.2.so.0 from '${loaded:-nowhere}', not from $lib_dir"
  exit 1
fi
echo "on classic SDL: $(realpath "$loaded")"
exec bash "$script" "$@"
