#!/usr/bin/env bash
# Fails when a C++ source includes a project folder that its own folder may not include, by the table in
# scripts/layers.txt; prints FILE:LINE and the rule for each such include.
# Usage: check-layers.sh [ROOT] [TABLE]   (ROOT: the tree to check, default this checkout)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=${1:-$(cd "$here/.." && pwd)}
table=$(realpath "${2:-$here/layers.txt}")
cd "$root"
if [[ $(git rev-parse --show-toplevel 2>/dev/null) == "$(pwd -P)" ]]; then
  mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h')
else
  mapfile -t files < <(find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print | sed 's|^\./||')
fi
existing=()
for f in "${files[@]}"; do [[ -f $f ]] && existing+=("$f"); done
[[ ${#existing[@]} -gt 0 ]] || { echo "check-layers: no sources under $root" >&2; exit 1; }

# Every quoted include that names a folder, as FILE:LINE:TEXT, checked against the table.
{ grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+/' -- "${existing[@]}" || true; } | awk -v table="$table" -v files="$(printf '%s\n' "${existing[@]}")" '
  BEGIN {
    while ((getline line < table) > 0) {
      sub(/#.*/, "", line)
      n = split(line, w, /[[:space:]]+/)
      first = 0
      for (i = 1; i <= n; ++i) {
        if (w[i] == "") continue
        if (!first) { first = w[i]; known[first] = 1; allow[first, first] = 1; rule[first] = ""; continue }
        allow[first, w[i]] = 1
        rule[first] = rule[first] (rule[first] == "" ? "" : " ") w[i]
      }
    }
    bad = 0
    # Every folder that holds sources must have a rule.
    n = split(files, list, "\n")
    for (i = 1; i <= n; ++i) {
      if (list[i] !~ /\//) continue
      folder = substr(list[i], 1, index(list[i], "/") - 1)
      if (!(folder in known) && !(folder in warned)) {
        print list[i] ": no layer rule for folder " folder "/ in " table
        warned[folder] = 1; bad = 1
      }
    }
  }
  {
    # FILE:LINE:#include "X/..."
    file = $0; sub(/:.*/, "", file)
    rest = substr($0, length(file) + 2); lineno = rest; sub(/:.*/, "", lineno)
    inc = rest; sub(/^[^"]*"/, "", inc); sub(/".*/, "", inc)
    target = substr(inc, 1, index(inc, "/") - 1)
    if (file !~ /\//) next
    folder = substr(file, 1, index(file, "/") - 1)
    if (!(target in known) || !(folder in known)) next
    if (allow[folder, target] || allow[folder, "*"]) next
    print file ":" lineno ": " folder "/ may not include " target "/ (\"" inc "\"); " folder "/ may include " \
      (rule[folder] == "" ? "only itself" : rule[folder])
    bad = 1
  }
  END { exit bad }
'
