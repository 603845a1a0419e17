#!/usr/bin/env bash
# ./play's launcher on a machine without a display: --help, --version and --headless run as asked with no
# notice; --scene plays that scene in an offscreen window (its own screenshots, not the demo's); a
# player's --script is the one that runs.
# Usage: launch-without-display.sh LAUNCH_SH STUNTFALL DATA_DIR
set -euo pipefail
launch=$1 game=$2 data=$3
rm -rf -- "$data"
mkdir -p -- "$data"
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER
export STUNTFALL_GAME=$game
fail() {
  echo "launch-without-display: $*" >&2
  exit 1
}
for asked in --help -h --version; do
  out=$("$launch" "$asked" 2>&1) || fail "$asked exited with $?"
  [[ $out != *"no display found"* && $out != *"headless instead"* ]] || fail "$asked printed the no-display notice: $out"
done
echo "expect scene == ProvingGround" >"$data/mine.stf"
out=$("$launch" --headless --scene ProvingGround --script "$data/mine.stf" --data-dir "$data/h" 2>&1) ||
  fail "--headless failed: $out"
[[ $out != *"no display found"* && $out == *"1 passed, 0 failed"* ]] || fail "--headless: $out"

out=$("$launch" --scene ProvingGround --data-dir "$data/scene" --mute 2>&1) || fail "--scene failed: $out"
[[ $out == *"screenshot: $data/scene/screenshots/scene-2-after.png"* ]] || fail "--scene: $out"
[[ ! -e $data/scene/screenshots/demo-1-splash.png ]] || fail "--scene played the demo"

printf 'expect scene == VelUser\nscreenshot mine.png\n' >"$data/mine.stf"
out=$("$launch" --skip-splash --script "$data/mine.stf" --data-dir "$data/script" --mute 2>&1) ||
  fail "--script failed: $out"
[[ $out == *"screenshot: $data/script/screenshots/mine.png"* && $out == *"1 passed, 0 failed"* ]] || fail "--script: $out"
