#!/usr/bin/env bash
# The code-page detector's accuracy table. Installs the corpus when missing
# (fortunes-ru: Russian prose, Debian package; never copied into the
# project), builds quillery_detect_bench and prints the share of samples of
# 8 to 300 characters whose code page it names right, beside the library
# alone and a naive guess, then how often the code-page bar would appear for
# Windows-1251 and ASCII text. Exits non-zero if the bar would appear for a
# sample of 30 characters or more.
#
#   bench/detect.sh [samples per cell]     (5000 when not given)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
corpus=/usr/share/games/fortunes/ru
if [ ! -d "$corpus" ]; then
  sudo=""; [ "$(id -u)" = 0 ] || sudo=sudo
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get install -y -qq fortunes-ru >/dev/null ||
    { $sudo apt-get update -qq && $sudo apt-get install -y -qq fortunes-ru >/dev/null; }
fi
"$top/scripts/deps.sh"
dir=${QUILLERY_BUILD_DIR:-$top/build}
cmake -S "$top" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLERY_BENCH=ON >/dev/null
cmake --build "$dir" -j"$(nproc)" --target quillery_detect_bench >/dev/null
# ASCII prose that every Debian system has.
"$dir/quillery_detect_bench" "$corpus" /usr/share/common-licenses/GPL-3 "${1:-5000}"
