#!/usr/bin/env bash
# What showing blanks and line breaks costs: key, caret, End and PgDn
# milliseconds with the switch off and on, in alternating runs of
# quillery_bench (QUILLERY_BLANKS_ROUNDS pairs, 24 when unset). Each cell is
# the median and the worst of the medians the runs print; "on/off" is the
# median of the ratios of the runs made side by side.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=${QUILLERY_BUILD_DIR:-$top/build}
rounds=${QUILLERY_BLANKS_ROUNDS:-24}
"$top/scripts/deps.sh"
cmake -S "$top" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLERY_BENCH=ON >/dev/null
cmake --build "$dir" -j4 --target quillery_bench >/dev/null
bin=$dir/quillery_bench
raw=$(mktemp)
trap 'rm -f "$raw"' EXIT
for ((i = 0; i < rounds; ++i)); do
  for args in "10" "5 single" "5 single wrap"; do
    for mode in off on; do
      extra=""
      [ "$mode" = on ] && extra=blanks
      # The first row of the table: the key, caret, End and PgDn columns.
      row=$(QT_QPA_PLATFORM=offscreen "$bin" $args $extra 2>/dev/null | head -1)
      echo "$args|$mode|$row" >>"$raw"
    done
  done
done
python3 - "$raw" <<'PY'
import collections, statistics, sys
runs = collections.defaultdict(list)
for line in open(sys.argv[1]):
    f = line.rstrip("\n").split("|")
    cols = [c.strip() for c in f[2:]]
    runs[(f[0], f[1])].append([float(cols[i]) for i in (4, 5, 6, 7)])
print("| document | " + " | ".join(f"{k} off (median, worst) | {k} on | on/off" for k in ("key", "caret", "End", "PgDn")) + " |")
print("|---" * 13 + "|")
for doc in ("10", "5 single", "5 single wrap"):
    off, on = runs[(doc, "off")], runs[(doc, "on")]
    cells = []
    for k in range(4):
        a = [r[k] for r in off]
        b = [r[k] for r in on]
        ratio = statistics.median(y / x for x, y in zip(a, b))
        cells += [f"{statistics.median(a):.2f}, {max(a):.2f}", f"{statistics.median(b):.2f}, {max(b):.2f}", f"x{ratio:.2f}"]
    name = {"10": "10 MB", "5 single": "5 MB 1 line", "5 single wrap": "5 MB 1 line wrap"}[doc]
    print(f"| {name} | " + " | ".join(cells) + " |")
PY
