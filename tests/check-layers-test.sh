#!/usr/bin/env bash
# The layer check on a small tree: each case is a source file, a line it includes, and whether the check
# must refuse it. Usage: check-layers-test.sh CHECK TABLE
set -euo pipefail
check=$1 table=$2
tree=$(mktemp -d "${TMPDIR:-/tmp}/stuntfall-layers-XXXXXX")
trap 'rm -rf "$tree"' EXIT

cases=(
  # file                        included                      refused
  "engine/World.cpp             engine/core/Log.h             no"
  "engine/World.cpp             physics/Rigidbody.h           yes"
  "physics/Rigidbody.cpp        engine/scene/Component.h      no"
  "physics/Rigidbody.cpp        vehiclekit/Wheel.h            yes"
  "vehiclekit/Car.cpp           physics/Rigidbody.h           no"
  "vehiclekit/Car.cpp           game/Rules.h                  yes"
  "game/Rules.cpp               vehiclekit/Car.h              no"
  "game/Rules.cpp               sdk/ads/HouseAds.h            yes"
  "game/Rules.cpp               frontend/Host.h               yes"
  "sdk/ads/HouseAds.cpp         engine/services/AdsView.h     no"
  "sdk/ads/HouseAds.cpp         game/Rules.h                  yes"
  "frontend/ui/Pedals.cpp       engine/ui/HoldControl.h       no"
  "frontend/ui/Pedals.cpp       vehiclekit/PedalControl.h     yes"
  "frontend/ui/Ads.cpp          sdk/ads/HouseAds.h            yes"
  "app/Main.cpp                 frontend/Host.h               no"
  "tests/game/RulesTest.cpp     app/Main.h                    no"
  "bench/bench_cars.cpp         frontend/Host.h               no"
  "engine/World.h               glm/glm.hpp                   no"
)
# Each case gets a file of its own beside the named one: Car.cpp including game/Rules.h is Car_game_Rules_h.cpp.
source_of() { echo "${1%.*}_$(tr '/.' '__' <<<"$2").${1##*.}"; }
expected=0
for row in "${cases[@]}"; do
  read -r file included refused <<<"$row"
  src=$(source_of "$file" "$included")
  mkdir -p "$tree/$(dirname "$src")"
  printf '// case\n#include "%s"\n' "$included" >"$tree/$src"
  [[ $refused == yes ]] && expected=$((expected + 1))
done
# A line that only mentions an include is no include.
printf '// #include "physics/Rigidbody.h" is not for the engine\n' >"$tree/engine/Note.h"

status=0
out=$("$check" "$tree" "$table") || status=$?
fail=0
for row in "${cases[@]}"; do
  read -r file included refused <<<"$row"
  if grep -q "^$(source_of "$file" "$included"):2: .* may not include " <<<"$out"; then got=yes; else got=no; fi
  [[ $got == "$refused" ]] || { echo "FAIL: $file including $included: refused=$got, want $refused"; fail=1; }
done
[[ $(grep -c 'may not include' <<<"$out" || true) -eq $expected ]] || { echo "FAIL: want $expected refusals, got:"; echo "$out"; fail=1; }
[[ $status -ne 0 ]] || { echo "FAIL: the check passed a tree with bad includes"; fail=1; }

# A folder of sources with no rule is refused too, and a clean tree passes.
rm -rf "$tree"/*
mkdir -p "$tree/engine" "$tree/tools"
printf '#include "engine/World.h"\n' >"$tree/engine/A.cpp"
printf '#include "engine/World.h"\n' >"$tree/tools/B.cpp"
out=$("$check" "$tree" "$table") && { echo "FAIL: a folder without a rule passed"; fail=1; }
grep -q 'no layer rule for folder tools/' <<<"$out" || { echo "FAIL: no message for tools/: $out"; fail=1; }
rm -rf "$tree/tools"
"$check" "$tree" "$table" >/dev/null || { echo "FAIL: a clean tree was refused"; fail=1; }

[[ $fail -eq 0 ]] && echo "layer check: ${#cases[@]} cases as expected"
exit $fail
