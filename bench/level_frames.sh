#!/usr/bin/env bash
# The frame rate of every level as a player drives it, in a 1280x720 window under SDL's offscreen driver,
# pinned to two cores (what the software renderer gets on the test machines): each level is started from
# the garage of the gameplay scene (or shown by the level lab where the gameplay scene holds no levels),
# the autopilot drives, the drive's HUD is up, and FRAMES frames are timed. Prints one line per level and,
# per mode, the heaviest level (the lowest frame rate). Target: 60 fps or more at low in every level.
# Usage: bench/level_frames.sh [FRAMES] [GAME FLAGS...]   (e.g. --quality high)
# STUNTFALL_LEVELS="0:0 1:15" measures only those mode:level pairs; STUNTFALL_RUNS=3 runs each that many times
# and keeps the median run; STUNTFALL_CPUS picks the two cores (default 0,1). STUNTFALL_BASELINE=GAME times a
# second build of the game too, its runs taking turns with this one's so both see the same moments of a
# noisy machine, and prints its median line beside ("before:").
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
frames=${1:-300}
runs=${STUNTFALL_RUNS:-1}
cpus=${STUNTFALL_CPUS:-0,1}
shift $(($# > 0 ? 1 : 0))
game=${STUNTFALL_GAME:-$root/build/stuntfall}
content=${STUNTFALL_CONTENT:-$root/content}
modes=("Mega Ramps" "Impossible Tracks" "Deadly Tracks")
data=$(mktemp -d)
trap 'rm -rf -- "$data"' EXIT

# The gameplay scene holds the levels once they are built into it; until then the lab shows them.
if [[ -f $content/levels/Levels.json ]]; then
  where=gameplay
else
  where=lab
fi

# shellcheck source=bench/level_drive.sh
. "$root/bench/level_drive.sh"

drive_script() { # mode level
  if [[ $where == gameplay ]]; then
    level_drive_script "$1" "$2"
  else
    printf '%s\n' "scene LevelLab" "set LevelLab.mode $1" "set LevelLab.level $2" "call LevelLab.Play" \
      "set Autopilot.engaged true" "wait 2"
  fi
}

levels() {
  if [[ -n ${STUNTFALL_LEVELS:-} ]]; then
    echo "$STUNTFALL_LEVELS" | tr ' ' '\n'
    return
  fi
  for mode in 0 1 2; do
    for level in $(seq 0 14); do echo "$mode:$level"; done
    if ((mode == 1)); then echo "1:15"; fi
  done
}

timed_run() { # game [flags...]: the bench line of one drive of $data/drive.stf
  local bin=$1
  shift
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy taskset -c "$cpus" "$bin" --content "$content" --data-dir "$data" \
    --mute --skip-splash --size 1280x720 --script "$data/drive.stf" --bench-frames "$frames" "$@" 2>/dev/null |
    tail -n 1 || true
}

median() { # lines...: the one with the median frame rate
  printf '%s\n' "$@" | sort -t' ' -k3,3n | sed -n "$((($# + 1) / 2))p"
}

declare -A worst_fps worst_level
echo "levels from the $where scene, $frames frames each, flags: ${*:-none}"
for pair in $(levels); do
  mode=${pair%%:*} level=${pair##*:}
  drive_script "$mode" "$level" >"$data/drive.stf"
  # Several runs give the median run's line: a shared machine slows single runs by a third now and then.
  lines=() baseline=()
  for ((run = 0; run < runs; ++run)); do
    [[ -n ${STUNTFALL_BASELINE:-} ]] && baseline+=("$(timed_run "$STUNTFALL_BASELINE" "$@")")
    lines+=("$(timed_run "$game" "$@")")
  done
  line=$(median "${lines[@]}")
  name="${modes[$mode]} $((level + 1))"
  ((level == 15)) && name="${modes[$mode]} bonus"
  [[ -n ${STUNTFALL_BASELINE:-} ]] && echo "$name before: $(median "${baseline[@]}")"
  echo "$name: $line"
  fps=$(sed -n 's/^[0-9]* frames: \([0-9.]*\) fps.*/\1/p' <<<"$line")
  [[ -n $fps ]] || continue
  if [[ -z ${worst_fps[$mode]:-} ]] || awk "BEGIN{exit !($fps < ${worst_fps[$mode]})}"; then
    worst_fps[$mode]=$fps worst_level[$mode]=$name
  fi
done
for mode in 0 1 2; do
  [[ -n ${worst_fps[$mode]:-} ]] && echo "heaviest of ${modes[$mode]}: ${worst_level[$mode]} at ${worst_fps[$mode]} fps"
done
exit 0
