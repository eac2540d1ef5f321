#!/usr/bin/env bash
# Builds one fuzz target and runs it for a given time:
#   fuzz/run.sh <target> <seconds> [more libFuzzer options]
# Targets: the names of fuzz/*.cpp (fuzz/README.md says what each checks). Needs clang and
# libFuzzer (Debian: clang, libclang-rt-14-dev; .ci/install-checks installs them).
# The build is CI's checked sanitizer build (build-asan/), so a broken
# invariant of the text model stops the target like a crash.
# New inputs go to build-asan/fuzz-corpus/<target> (the seeds in
# fuzz/corpus/<target> stay as they are); a crash is written to
# build-asan/fuzz-artifacts/ and its input can be replayed with
#   build-asan/fuzz/fuzz_<target> <file>
set -euo pipefail
[ $# -ge 2 ] || { sed -n '2,10p' "$0"; exit 2; }
target=$1; seconds=$2; shift 2
top=$(cd "$(dirname "$0")/.." && pwd)
dir=${QUILLERY_SANITIZE_BUILD_DIR:-$top/build-asan}
if [ ! -f "$dir/CMakeCache.txt" ]; then
  CXX=clang++ cmake -S "$top" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUILLERY_SANITIZE=ON -DQUILLERY_FUZZ=ON -DQUILLERY_CHECKED=ON >/dev/null
fi
cmake --build "$dir" -j2 --target "fuzz_$target"
mkdir -p "$dir/fuzz-corpus/$target" "$dir/fuzz-artifacts"
export QT_QPA_PLATFORM=offscreen
export LSAN_OPTIONS="suppressions=$top/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
exec "$dir/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
  -artifact_prefix="$dir/fuzz-artifacts/$target-" "$@" \
  "$dir/fuzz-corpus/$target" "$top/fuzz/corpus/$target"
