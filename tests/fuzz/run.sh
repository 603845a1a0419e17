#!/usr/bin/env bash
# Runs the fuzz targets under libFuzzer with AddressSanitizer and UndefinedBehaviorSanitizer, and reports the
# executions and findings of each.
#
#   tests/fuzz/run.sh [--time SECONDS] [--cores N] [TARGET...]
#
# Builds the clang configuration in build-fuzz/ (once), then runs every target (or those named) for SECONDS
# each (default 60), N at a time on one core each (default 2). A target's new inputs collect in
# build-fuzz/corpus/TARGET/, starting from tests/fuzz/corpus/TARGET/, its reproducers and the shipped files
# on its "// seeds:" line; whatever crashes, hangs (over 10 s) or runs out of memory (over 2 GB) is saved
# in build-fuzz/findings/TARGET/. A finding becomes a file in tests/fuzz/reproducers/TARGET/ and a test.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
seconds=60 cores=2 targets=()
while [[ $# -gt 0 ]]; do
  case $1 in
    --time) seconds=$2; shift 2 ;;
    --cores) cores=$2; shift 2 ;;
    -h|--help) sed -n '2,12p' "$0"; exit 0 ;;
    *) targets+=("$1"); shift ;;
  esac
done
if [[ ${#targets[@]} -eq 0 ]]; then
  for f in "$root"/tests/fuzz/targets/*.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi

build=$root/build-fuzz
if [[ ! -f $build/CMakeCache.txt ]]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTUNTFALL_FUZZ=ON \
    -DSTUNTFALL_FRONTEND=OFF -DSTUNTFALL_BENCH=OFF -DSTUNTFALL_WERROR=OFF >/dev/null
fi
cmake --build "$build" --parallel "$cores" --target "${targets[@]/#/fuzz_}"

run_one() {
  local name=$1 corpus=$build/corpus/$1 findings=$build/findings/$1 log=$build/logs/$1.log
  mkdir -p "$corpus" "$findings" "$(dirname "$log")"
  local inputs=("$root/tests/fuzz/corpus/$name")
  [[ -d $root/tests/fuzz/reproducers/$name ]] && inputs+=("$root/tests/fuzz/reproducers/$name")
  local seeds
  seeds=$(sed -n 's|^// seeds:[ ]*||p' "$root/tests/fuzz/targets/$name.cpp" | head -1)
  for s in $seeds; do inputs+=("$root/$s"); done
  # -fork keeps fuzzing after a finding, so one run reports them all; findings are kept, not fatal.
  "$build/fuzz_$name" -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 -max_total_time="$seconds" \
    -timeout=10 -rss_limit_mb=2048 -max_len=65536 -artifact_prefix="$findings/" -print_final_stats=1 \
    "$corpus" "${inputs[@]}" >"$log" 2>&1 || true
  local execs found
  # The fork-mode parent's status lines: "#12345: cov: ... exec/s ... oom/timeout/crash: 0/0/0 ...".
  execs=$(grep -oE '^#[0-9]+:' "$log" | tail -1 | tr -d '#:')
  found=$(find "$findings" -type f | wc -l)
  printf '%-10s %12s executions %4d findings  (log %s)\n' "$name" "${execs:-0}" "$found" "$log"
}

echo "fuzzing ${targets[*]} for ${seconds} s each, ${cores} at a time"
running=0
for name in "${targets[@]}"; do
  run_one "$name" &
  running=$((running + 1))
  if [[ $running -ge $cores ]]; then wait -n; running=$((running - 1)); fi
done
wait
