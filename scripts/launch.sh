#!/usr/bin/env bash
# Starts the built game: in a window where a display exists. Without one it says so and plays the windowed
# demo script under SDL's offscreen video driver (no display server needed), saving a screenshot of each
# stop in the data directory and printing their paths. STUNTFALL_GAME names another binary (tests).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
game=${STUNTFALL_GAME:-$root/build/stuntfall}
if [[ -n ${DISPLAY:-} || -n ${WAYLAND_DISPLAY:-} ]]; then
  exec "$game" "$@"
fi
echo "stuntfall: no display found; playing the demo script in an offscreen window instead (screenshots below)" >&2
export SDL_VIDEODRIVER=offscreen
exec "$game" --script "$root/content/demo/window-demo.stf" "$@"
