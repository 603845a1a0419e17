#!/usr/bin/env bash
# Soak: 200 headless sessions of the menu and a drive in a row, then one session of 30 minutes of
# simulated play, in one process on one data directory. Prints the memory, open files and threads at the
# start and the end of each; exits 1 when any of them grew.
# Usage: bench/soak.sh [SESSIONS] [MINUTES]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/build.sh" >/dev/null
data=$(mktemp -d)
trap 'rm -rf -- "$data"' EXIT
start=$(date +%s)
"$root/build/soak" "$data" "$root/bench/soak/session.stf" "${1:-200}" "${2:-30}"
echo "soak took $(($(date +%s) - start)) s; the data directory ended at $(du -sh "$data" | cut -f1)"
