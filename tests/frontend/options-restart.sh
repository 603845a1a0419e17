#!/usr/bin/env bash
# The options screen's choices saved, found again and applied on the next start, in real windows: the
# window's size and a rebound key driving the car; --size overrides the saved size for one run and leaves
# the file alone; the picture quality switched at once, opened with on the next start, and --quality for
# one run; a bad settings file is moved aside with a warning and the defaults are used.
# Usage: options-restart.sh STUNTFALL PNG_CHECK CONTENT_ROOT DATA_DIR SCRIPTS_DIR
set -euo pipefail
binary=$1 check=$2 content=$3 data=$4 scripts=$5
rm -rf -- "$data"
mkdir -p -- "$data"
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}
run() { "$binary" --content "$content" --data-dir "$data" --mute --skip-splash "$@"; }
fail() {
  echo "options-restart: $*" >&2
  exit 1
}
settings=$data/settings.ini
shots=$data/screenshots

run --script "$scripts/change.stf"
for line in "window = 1600x900" "volume = 80" "throttle.key1 = I" "throttle.key2 = W"; do
  grep -qxF -- "$line" "$settings" || fail "settings.ini lacks '$line':"$'\n'"$(cat "$settings")"
done
run --script "$scripts/next-start.stf"
"$check" 1600 900 "$shots/changed-1600x900.png" "$shots/restarted-1600x900.png"

# --size for one run: the window has it, the file keeps the player's own choice.
run --script "$scripts/shot.stf" --size 800x450
"$check" 800 450 "$shots/shot.png"
grep -qxF "window = 1600x900" "$settings" || fail "--size was written to settings.ini"

# The picture quality: the renderer switches when the row does, the file keeps it, the next start opens
# with it, and --quality overrides it for one run without writing it.
log=$data/stuntfall.log
run --script "$scripts/quality.stf"
grep -q "picture quality: high" "$log" || fail "the renderer did not switch to high quality:"$'\n'"$(cat "$log")"
grep -qxF "quality = high" "$settings" || fail "settings.ini lacks 'quality = high'"
err=$(STUNTFALL_VERBOSE=1 run --script "$scripts/shot.stf" 2>&1 >/dev/null)
[[ $err == *", high quality"* ]] || fail "the next start did not open at high quality; stderr was: $err"
err=$(STUNTFALL_VERBOSE=1 run --script "$scripts/shot.stf" --quality low 2>&1 >/dev/null)
[[ $err == *", low quality"* ]] || fail "--quality low was not used; stderr was: $err"
grep -qxF "quality = high" "$settings" || fail "--quality was written to settings.ini"

# A bad file: said so, kept aside, the defaults used.
echo "volume = loud" >"$settings"
err=$(run --script "$scripts/shot.stf" 2>&1 >/dev/null)
[[ $err == *"settings.ini: line 1: volume: 'loud' is not a whole number from 0 to 100"*"default options"* ]] ||
  fail "no warning about the bad file; stderr was: $err"
aside=("$data"/settings.ini.corrupt-*)
[[ -f ${aside[0]} ]] && grep -qxF "volume = loud" "${aside[0]}" || fail "the bad file was not kept aside"
exec "$check" 1280 720 "$shots/shot.png"
