#!/usr/bin/env bash
# What the spelling check costs typing: key and caret milliseconds with
# checking off (the floor) and on, median and worst of alternating rounds
# (QUILLERY_SPELL_ROUNDS of them when set).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=${QUILLERY_BUILD_DIR:-$top/build}
"$top/scripts/deps.sh"
cmake -S "$top" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLERY_BENCH=ON >/dev/null
cmake --build "$dir" -j"$(nproc)" --target quillery_spell_bench >/dev/null
bin=$dir/quillery_spell_bench
echo "| document         | key off (median, worst) | key on | on/off | caret off | caret on | on/off |"
echo "|---|---|---|---|---|---|---|"
for args in "50" "5 single" "5 single wrap"; do
  QT_QPA_PLATFORM=offscreen "$bin" $args 2>/dev/null
done
