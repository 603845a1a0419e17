#!/usr/bin/env bash
# The saved progress killed at random moments, many times: every write that returned is kept and the file
# opens cleanly after each kill. ./test runs 40 trials; this runs 1,000 (or the number given).
# Usage: bench/crash-trials.sh [TRIALS]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/build.sh" >/dev/null
STUNTFALL_CRASH_TRIALS=${1:-1000} "$root/build/test_store" --gtest_filter='CrashSafety.*' --gtest_brief=1
