#!/usr/bin/env bash
# Remakes the repair search's letter-pair table, src/codepage/LetterPairTable.cpp,
# from Russian prose that Debian packages (installed when missing): the
# Debian FAQ in Russian and the Russian manual pages. Neither is the corpus
# the accuracy benchmarks measure on (fortunes-ru, see corpus.sh), so the
# repair table is not measured on its own training text.
#
#   bench/letterpairs.sh
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=${QUILLERY_BUILD_DIR:-$top/build}
packages="debian-faq-ru manpages-ru"
if ! dpkg -s $packages >/dev/null 2>&1; then
  sudo=""; [ "$(id -u)" = 0 ] || sudo=sudo
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get install -y -qq $packages >/dev/null ||
    { $sudo apt-get update -qq && $sudo apt-get install -y -qq $packages >/dev/null; }
fi
"$top/scripts/deps.sh"
cmake -S "$top" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLERY_BENCH=ON >/dev/null
cmake --build "$dir" -j4 --target quillery_letterpairs >/dev/null
# The FAQ as plain text, and every Russian manual page's source, in package order.
texts=$( (echo /usr/share/doc/debian/FAQ/debian-faq.ru.txt.gz; dpkg -L manpages-ru | grep '\.gz$' | LC_ALL=C sort) )
for f in $texts; do zcat "$f"; echo; done | "$dir/quillery_letterpairs" >"$top/src/codepage/LetterPairTable.cpp"
echo "wrote src/codepage/LetterPairTable.cpp"
