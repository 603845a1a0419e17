#!/usr/bin/env bash
# Two runs of the game on one data directory: what the first run saved, the second finds.
# Usage: restart-keeps-progress.sh STUNTFALL CONTENT_ROOT DATA_DIR SCRIPTS_DIR
set -euo pipefail
binary=$1 content=$2 data=$3 scripts=$4
rm -rf -- "$data"
mkdir -p -- "$data"
"$binary" --headless --content "$content" --data-dir "$data" --script "$scripts/restart_first_run.stf"
exec "$binary" --headless --content "$content" --data-dir "$data" --script "$scripts/restart_second_run.stf"
