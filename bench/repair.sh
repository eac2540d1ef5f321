#!/usr/bin/env bash
# The repair search's accuracy table. Installs the corpus when missing (see
# corpus.sh), builds quillery_repair_bench and prints, for chains of one, two
# and three wrong readings made with iconv on samples of 8 to 300 characters,
# the share repaired right and wrongly, then how often a repair would be
# offered for clean Windows-1251 and ASCII text, and the search's time on 64 KB
# beside one re-encoding pass over it. Clean text also means a UTF-8 file as
# the open sees it, and Ukrainian, Bulgarian and Western text (see
# othertexts.sh). Exits non-zero on any such
# false alarm, or when a chain of one or two steps is repaired right less than
# 99% of the time from 30 characters on.
#
#   bench/repair.sh [samples per cell]     (1000 when not given)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/bench/corpus.sh"
dir=${QUILLERY_BUILD_DIR:-$top/build}
cmake -S "$top" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLERY_BENCH=ON >/dev/null
cmake --build "$dir" -j"$(nproc)" --target quillery_repair_bench >/dev/null
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
. "$top/bench/othertexts.sh"
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
. "$top/bench/othertexts.sh"
"$dir/quillery_repair_bench" "$corpus" /usr/share/common-licenses/GPL-3 "${1:-1000}" \
  "Ukrainian, Windows-1251=windows-1251:$tmp/uk.txt" \
  "Bulgarian, Windows-1251=windows-1251:/usr/share/games/fortunes/bg" \
  "German, Windows-1252=windows-1252:/usr/share/games/fortunes/de" \
  "French, Windows-1252=windows-1252:$tmp/fr.txt"
