#!/usr/bin/env bash
# Runs one automation script headless with a fresh data directory.
# Usage: run-script.sh STUNTFALL CONTENT_ROOT DATA_DIR SCRIPT [extra flags...]
set -euo pipefail
binary=$1 content=$2 data=$3 script=$4
shift 4
rm -rf -- "$data"
mkdir -p -- "$data"
extra=()
# A script may ask for flags on a first-line comment: "# flags: --seed 7 --skip-splash"
first=$(head -n 1 -- "$script")
if [[ $first == "# flags:"* ]]; then read -r -a extra <<<"${first#\# flags:}"; fi
exec "$binary" --headless --content "$content" --data-dir "$data" --script "$script" "${extra[@]}" "$@"
