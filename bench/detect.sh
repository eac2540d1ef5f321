#!/usr/bin/env bash
# The code-page detector's accuracy table. Installs the corpus when missing
# (see corpus.sh), builds quillery_detect_bench and prints the share of
# samples of 8 to 300 characters in each of the seven code pages whose code
# page it names right, beside the library alone and a naive guess, then which
# page it named for the samples of each (the confusions), then how often the
# code-page bar would appear for Windows-1251 and ASCII text. Exits non-zero
# if the bar would appear for a sample of 30 characters or more, or if
# Ukrainian or Bulgarian text in Windows-1251, or Western text, is taken for
# another Cyrillic page more than 1% of the time from 30 characters on.
#
# The other texts are Debian's too, installed when missing, none of them
# text the detector was made from: Ukrainian manual pages (manpages-uk),
# Bulgarian fortunes (fortunes-bg), German fortunes (fortunes-de) and the
# Debian FAQ in French (debian-faq-fr). uchardet (libuchardet-dev) is set
# beside the detector; the program never links it.
#
#   bench/detect.sh [samples per cell]     (5000 when not given)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/bench/corpus.sh"
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
othertexts_extra=libuchardet-dev
. "$top/bench/othertexts.sh"
dir=${QUILLERY_BUILD_DIR:-$top/build}
cmake -S "$top" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLERY_BENCH=ON >/dev/null
cmake --build "$dir" -j"$(nproc)" --target quillery_detect_bench >/dev/null
# ASCII prose that every Debian system has.
"$dir/quillery_detect_bench" "$corpus" /usr/share/common-licenses/GPL-3 "${1:-5000}" \
  "Ukrainian, Windows-1251=windows-1251:$tmp/uk.txt" \
  "Bulgarian, Windows-1251=windows-1251:/usr/share/games/fortunes/bg" \
  "German, Windows-1252=windows-1252:/usr/share/games/fortunes/de" \
  "German, ISO-8859-1=iso-8859-1:/usr/share/games/fortunes/de" \
  "French, Windows-1252=windows-1252:$tmp/fr.txt"
