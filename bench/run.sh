#!/usr/bin/env bash
# Builds and runs the benchmarks; prints one table. Times in milliseconds,
# each beside its floor in parentheses (the least the same work costs here).
# The 1 GB document is written to the temporary folder and removed after.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=${QUILLERY_BUILD_DIR:-$top/build}
"$top/scripts/deps.sh"
cmake -S "$top" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLERY_BENCH=ON >/dev/null
cmake --build "$dir" -j"$(nproc)" --target quillery_bench >/dev/null
bin=$dir/quillery_bench
echo "| document         | open (floor) | save (floor) | key ms | caret  | End    | PgDn   | status | convert (floor) | find miss (floor) | replace all | peak RSS after open |"
echo "|---|---|---|---|---|---|---|---|---|---|---|---|"
# Each row, then the figures repeated against their floors (see quillery_bench's usage line).
# The "utf8" rows: the same prose in UTF-8, a UTF-8 document, its opens beside the same bytes read as
# a one-byte document; the "ascii" row, the same words in Latin letters (a file that takes the page
# of new text), likewise.
for args in "1" "10" "50 wholetext=7 saves=5 opens=5" "5 single" "5 single wrap" "1024 opens=5 conversions=5 saves=5" \
            "1024 opens=5 nohugepages" "50 utf8 opens=5" "5 single utf8" "5 single wrap utf8" "1024 utf8 opens=5" \
            "50 utf8 savein=windows-1251" "50 utf8 savein=utf-16le" "50 ascii opens=5"; do
  QT_QPA_PLATFORM=offscreen "$bin" $args 2>/dev/null
done
