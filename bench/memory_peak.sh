#!/usr/bin/env bash
# The peak memory of a windowed level run (the most the process ever held resident: "Maximum resident set
# size" of /usr/bin/time -v) on the heaviest level of each mode (Deadly Tracks 14, Impossible Tracks 5,
# Mega Ramps 14): a 1280x720 window under SDL's offscreen driver, pinned to two cores, started from the
# garage, the autopilot driving with the full HUD up while FRAMES frames are drawn. Each level runs twice:
# with Mesa's shader cache warm (a cache of its own, filled by one run first) and with it off, as on a fresh
# machine. Prints one line per run beside the target and the largest peak last; exits 1 when a peak is over.
# The anchor is the floor under it: bench/gl_floor (SDL, the same window and the driver drawing one trivial
# program, nothing of the game), printed first, so the game's figure reads as that floor plus its own.
# Usage: bench/memory_peak.sh [FRAMES] [GAME FLAGS...]
# STUNTFALL_CPUS picks the cores (default 2,3: bench/level_frames.sh times frames on 0,1).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
frames=${1:-120}
shift $(($# > 0 ? 1 : 0))
game=${STUNTFALL_GAME:-$root/build/stuntfall}
floor=${STUNTFALL_FLOOR:-$(dirname "$game")/gl_floor}
content=${STUNTFALL_CONTENT:-$root/content}
cpus=${STUNTFALL_CPUS:-2,3}
target_mb=130
work=$(mktemp -d)
trap 'rm -rf -- "$work"' EXIT

# name, mode, level_number (from 0)
levels=("Deadly Tracks 14:2:13" "Impossible Tracks 5:1:4" "Mega Ramps 14:0:13")

# shellcheck source=bench/level_drive.sh
. "$root/bench/level_drive.sh"

peak_rss_kb() { # the report of /usr/bin/time -v: its peak resident kB
  sed -n 's/^[[:space:]]*Maximum resident set size (kbytes): //p' "$1"
}

peak_kb() { # mode level cache-env...: runs the level once and prints its peak resident kB
  local mode=$1 level=$2
  shift 2
  local data
  data=$(mktemp -d -p "$work")
  level_drive_script "$mode" "$level" >"$data/drive.stf"
  env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$@" /usr/bin/time -v -o "$data/time" taskset -c "$cpus" \
    "$game" --content "$content" --data-dir "$data" --mute --skip-splash --size 1280x720 \
    --script "$data/drive.stf" --bench-frames "$frames" "${game_flags[@]}" >/dev/null 2>"$data/err" ||
    { echo "the run failed: $(tail -n 3 "$data/err")" >&2; return 1; }
  peak_rss_kb "$data/time"
}

floor_kb() { # the anchor's peak resident kB, shader cache off
  local out="$work/floor"
  env SDL_VIDEODRIVER=offscreen MESA_SHADER_CACHE_DISABLE=true /usr/bin/time -v -o "$out" taskset -c "$cpus" \
    "$floor" "$frames" 1280x720 >/dev/null || { echo "the floor's run failed" >&2; return 1; }
  peak_rss_kb "$out"
}

game_flags=("$@")
worst=0 worst_run="" missed=0
printf '%-40s %10s %10s\n' "level, shader cache" "peak" "target"
if [[ -x $floor ]]; then
  printf '%-40s %7s MB\n' "floor: window + one program, cold" "$(awk "BEGIN{printf \"%.1f\", $(floor_kb) / 1024}")"
else
  echo "(no $floor to measure the floor with: build the bench targets)"
fi
for entry in "${levels[@]}"; do
  IFS=: read -r name mode level <<<"$entry"
  cache="$work/shader-cache-$mode-$level"
  peak_kb "$mode" "$level" MESA_SHADER_CACHE_DIR="$cache" >/dev/null # fills the cache
  for run in warm cold; do
    if [[ $run == warm ]]; then
      kb=$(peak_kb "$mode" "$level" MESA_SHADER_CACHE_DIR="$cache")
    else
      kb=$(peak_kb "$mode" "$level" MESA_SHADER_CACHE_DISABLE=true)
    fi
    mb=$(awk "BEGIN{printf \"%.1f\", $kb / 1024}")
    verdict=ok
    if awk "BEGIN{exit !($mb > $target_mb)}"; then verdict=MISSED missed=1; fi
    printf '%-40s %7s MB %6s MB  %s\n' "$name, $run" "$mb" "<= $target_mb" "$verdict"
    if awk "BEGIN{exit !($mb > $worst)}"; then worst=$mb worst_run="$name, $run"; fi
  done
done
echo "largest peak: $worst MB ($worst_run), target <= $target_mb MB"
exit $missed
