#!/usr/bin/env bash
# What the spelling check costs typing: key and caret milliseconds with
# checking off (the floor) and on, median and worst of alternating rounds.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/build.sh" >/dev/null
bin=${QUILLERY_BUILD_DIR:-$top/build}/quillery_spell_bench
echo "| document         | key off (median, worst) | key on | on/off | caret off | caret on | on/off |"
echo "|---|---|---|---|---|---|---|"
for args in "50" "5 single" "5 single wrap"; do
  QT_QPA_PLATFORM=offscreen "$bin" $args 2>/dev/null
done
