#!/usr/bin/env bash
# A data directory on a read-only mount: the game shows the saved progress, says on standard error that
# nothing is kept, and keeps nothing. Mounts in a user namespace of its own (no root needed); exits 77
# (skipped) where the system allows none.
# Usage: read-only-data.sh STUNTFALL CONTENT_ROOT DATA_DIR SCRIPTS_DIR
set -euo pipefail
binary=$1 content=$2 data=$3 scripts=$4
rm -rf -- "$data"
mkdir -p -- "$data"
run() { "$binary" --headless --skip-splash --content "$content" --data-dir "$data" --script "$scripts/$1"; }
run save.stf
if ! unshare -rm true 2>/dev/null; then
  echo "read-only-data: no user namespaces here; skipped"
  exit 77
fi
export binary content data scripts
unshare -rm bash -c 'mount --bind "$data" "$data" && mount -o remount,bind,ro "$data" &&
  exec "$binary" --headless --skip-splash --content "$content" --data-dir "$data" --script "$scripts/play.stf"' \
  2> "$data.stderr"
cat -- "$data.stderr" >&2
grep -q "stuntfall: notice: The data folder $data cannot be written to: your saved progress is shown, but nothing from this run is kept." "$data.stderr"
run after.stf
