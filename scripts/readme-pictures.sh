#!/usr/bin/env bash
# Regenerates the README's pictures: plays the gallery (scripts/gallery.sh) at 960x540 at high quality and
# copies the menu, the garage, a drive in each mode and the completion panel to docs/pictures/.
# Usage: scripts/readme-pictures.sh [GAME FLAGS...]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
shots=$(mktemp -d)
trap 'rm -rf -- "$shots"' EXIT
"$root/scripts/gallery.sh" "$shots" --size 960x540 --quality high "$@" >/dev/null
mkdir -p -- "$root/docs/pictures"
for name in menu garage drive-mega-ramps drive-impossible-tracks drive-deadly-tracks complete; do
  cp -- "$shots/$name.png" "$root/docs/pictures/$name.png"
  echo "docs/pictures/$name.png"
done
