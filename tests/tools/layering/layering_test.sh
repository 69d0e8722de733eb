#!/usr/bin/env bash
# The tree's folders include only headers of their own folder and of those below it; and the check does
# catch an include that reaches upwards. Usage: layering_test.sh SOURCE_DIR
set -euo pipefail
src=$1
check="$src/tools/check_layering.py"

python3 "$check" "$src"

# A tree whose window-free results/ includes a window of frontend/: named with its file and line.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/results" "$tmp/frontend"
printf '#pragma once\n#include <string>\n#include "results/ok.h"\n#include "frontend/form1.h"\n' > "$tmp/results/bad.h"
printf '#pragma once\n' > "$tmp/results/ok.h"
printf '#include "results/bad.h"\n' > "$tmp/frontend/form1.h"
if out=$(python3 "$check" "$tmp"); then
  echo "FAIL: an include of frontend/ from results/ passed the check"; exit 1
fi
grep -q '^results/bad.h:4: includes frontend/form1.h' <<< "$out" || { echo "FAIL: not named: $out"; exit 1; }
[ "$(grep -c ': includes' <<< "$out")" -eq 1 ] || { echo "FAIL: more than the one fault: $out"; exit 1; }
echo "layering_test: ok"
