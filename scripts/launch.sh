#!/usr/bin/env bash
# Starts the built game: in a window where a display exists, else the headless demo.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
game="$root/build/stuntfall"
if [[ -n ${DISPLAY:-} || -n ${WAYLAND_DISPLAY:-} ]]; then
  exec "$game" "$@"
fi
echo "stuntfall: no display found; running the headless demo instead" >&2
exec "$game" --headless --scene EngineDemo --script "$root/content/demo/engine-demo.stf" "$@"
