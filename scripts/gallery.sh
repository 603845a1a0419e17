#!/usr/bin/env bash
# Plays the gallery script (content/demo/gallery.stf) in a window under SDL's offscreen driver and collects
# its screenshots into one folder, to look at the game as a player sees it.
# Usage: scripts/gallery.sh [OUT_DIR] [GAME FLAGS...]   (default OUT_DIR: build/gallery; e.g. --quality high)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=${1:-$root/build/gallery}
shift $(($# > 0 ? 1 : 0))
game=${STUNTFALL_GAME:-$root/build/stuntfall}
data=$(mktemp -d)
trap 'rm -rf -- "$data"' EXIT
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$game" --content "$root/content" --data-dir "$data" --mute \
  --script "$root/content/demo/gallery.stf" "$@" >/dev/null
mkdir -p -- "$out"
cp -- "$data"/screenshots/*.png "$out"/
ls -1 -- "$out"/*.png
