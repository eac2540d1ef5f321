#!/usr/bin/env bash
# Installs the Debian packages the editor and its tests need, when missing.
set -euo pipefail
need=()
for p in cmake g++ make pkg-config qt6-base-dev libgtest-dev libenca-dev fonts-dejavu-core; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
[ ${#need[@]} -eq 0 ] && exit 0
sudo=""; [ "$(id -u)" = 0 ] || sudo=sudo
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get install -y -qq "${need[@]}" || { $sudo apt-get update -qq && $sudo apt-get install -y -qq "${need[@]}"; }
