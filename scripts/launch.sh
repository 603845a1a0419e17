#!/usr/bin/env bash
# Starts the built game: in a window where a display exists. Without one it plays in a window drawn by
# SDL's offscreen driver (no display server needed), saving screenshots in the data directory and printing
# their paths: the player's own --script; else, with --scene, a few seconds of that scene
# (content/demo/scene-tour.stf); else the windowed demo (content/demo/window-demo.stf). Asking for the
# help, the version or a headless run needs no window and gets no notice. STUNTFALL_GAME names another
# binary (tests).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
game=${STUNTFALL_GAME:-$root/build/stuntfall}
if [[ -n ${DISPLAY:-} || -n ${WAYLAND_DISPLAY:-} ]]; then
  exec "$game" "$@"
fi
script='' scene=''
for arg in "$@"; do
  case $arg in
  -h | --help | --help-script | --version | --headless) exec "$game" "$@" ;;
  --script | --script=*) script=yes ;;
  --scene | --scene=*) scene=yes ;;
  esac
done
export SDL_VIDEODRIVER=offscreen
if [[ -n $script ]]; then
  echo "stuntfall: no display found; playing the script in an offscreen window instead" >&2
  exec "$game" "$@"
fi
if [[ -n $scene ]]; then
  echo "stuntfall: no display found; playing a few seconds of the scene in an offscreen window instead" \
    "(screenshots below)" >&2
  exec "$game" --script "$root/content/demo/scene-tour.stf" "$@"
fi
echo "stuntfall: no display found; playing the demo script in an offscreen window instead (screenshots below)" >&2
exec "$game" --script "$root/content/demo/window-demo.stf" "$@"
