#!/usr/bin/env bash
# The frame rate a player gets on the proving ground and on the first level of each mode, in a 1280x720
# window under SDL's offscreen driver, pinned to two cores (what the software renderer gets on the test
# machines), at each quality: on the proving ground the car drives from the start over the ramp, on the
# levels the autopilot drives the course, while FRAMES frames are timed. Target: 60 fps or more at low.
# Usage: bench/frame_rate.sh [FRAMES] [GAME FLAGS...]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
frames=${1:-600}
shift $(($# > 0 ? 1 : 0))
game=${STUNTFALL_GAME:-$root/build/stuntfall}
data=$(mktemp -d)
trap 'rm -rf -- "$data"' EXIT
for drive in drive drive-megaramps drive-impossible drive-deadly; do
  for quality in low high; do
    line=$(SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy taskset -c 0,1 "$game" --content "$root/content" \
      --data-dir "$data" --mute --size 1280x720 --quality "$quality" --script "$root/bench/$drive.stf" \
      --bench-frames "$frames" "$@" | tail -n 1)
    echo "$drive $quality: $line"
  done
done
