#!/usr/bin/env bash
# Installs what is missing, builds, and starts the editor (optionally on a document).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/deps.sh"
"$top/scripts/build.sh"
exec "${QUILLERY_BUILD_DIR:-$top/build}/quillery" "$@"
