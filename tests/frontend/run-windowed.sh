#!/usr/bin/env bash
# Runs one automation script in a real window (SDL's offscreen driver unless SDL_VIDEODRIVER says
# otherwise), then checks every screenshot it wrote: one for each it asked for (screenshot lines, F12
# presses), each of the window's size, neither blank nor uniform.
# Usage: run-windowed.sh STUNTFALL PNG_CHECK CONTENT_ROOT DATA_DIR SCRIPT
set -euo pipefail
binary=$1 check=$2 content=$3 data=$4 script=$5
rm -rf -- "$data"
mkdir -p -- "$data"
extra=()
first=$(head -n 1 -- "$script")
if [[ $first == "# flags:"* ]]; then read -r -a extra <<<"${first#\# flags:}"; fi
size=1280x720
for ((i = 0; i < ${#extra[@]}; i++)); do [[ ${extra[i]} == --size ]] && size=${extra[i + 1]}; done
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}
"$binary" --content "$content" --data-dir "$data" --script "$script" --mute "${extra[@]}"
mapfile -t shots < <(find "$data" -name '*.png' | sort)
if [[ ${#shots[@]} -eq 0 ]]; then
  echo "run-windowed: $script wrote no screenshot" >&2
  exit 1
fi
# One file for each screenshot the script asked for: its screenshot lines and its F12 presses.
wanted=$(grep -cE '^[[:space:]]*(screenshot[[:space:]]|key[[:space:]]+F12[[:space:]]+down)' -- "$script" || true)
if [[ ${#shots[@]} -ne $wanted ]]; then
  echo "run-windowed: $script asked for $wanted screenshots but wrote ${#shots[@]}: ${shots[*]}" >&2
  exit 1
fi
exec "$check" "${size%x*}" "${size#*x}" "${shots[@]}"
