#!/usr/bin/env bash
# Builds the Debian package build/quillery_<version>_amd64.deb (cpack -G DEB):
# installs what is missing, builds, packages.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=${QUILLERY_BUILD_DIR:-$top/build}
"$top/scripts/deps.sh" --package
"$top/scripts/build.sh"
cd "$dir"
cpack -G DEB
