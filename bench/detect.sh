#!/usr/bin/env bash
# The code-page detector's accuracy table. Installs the corpus when missing
# (see corpus.sh), builds quillery_detect_bench and prints the share of
# samples of 8 to 300 characters in each of the seven code pages whose code
# page it names right, beside the library alone and a naive guess, then which
# page it named for the samples of each (the confusions), then how often the
# code-page bar would appear for Windows-1251 and ASCII text. Exits non-zero
# if the bar would appear for a sample of 30 characters or more.
#
#   bench/detect.sh [samples per cell]     (5000 when not given)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/bench/corpus.sh"
dir=${QUILLERY_BUILD_DIR:-$top/build}
cmake -S "$top" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLERY_BENCH=ON >/dev/null
cmake --build "$dir" -j"$(nproc)" --target quillery_detect_bench >/dev/null
# ASCII prose that every Debian system has.
"$dir/quillery_detect_bench" "$corpus" /usr/share/common-licenses/GPL-3 "${1:-5000}"
