#!/usr/bin/env bash
# Installs the Debian packages the editor and its tests need, when missing;
# with --package also those that build the Debian package.
set -euo pipefail
# lrelease (qt6-l10n-tools) compiles the program's translations and lupdate
# from the same package lets their test find the texts left untranslated; Qt's own
# come from qt6-translations-l10n; the test of the installed tree validates
# with desktop-file-utils and appstream. The spelling check is built on
# libhunspell; its tests and the editor use the Russian and English
# dictionaries. libxcb names the X11 window manager to the fixed dialogs.
packages=(cmake g++ make pkg-config qt6-base-dev libenca-dev qt6-l10n-tools qt6-translations-l10n libgtest-dev fonts-dejavu-core
          desktop-file-utils appstream libhunspell-dev hunspell-ru hunspell-en-us libxcb1-dev)
# cpack's DEB generator computes the dependencies with dpkg-shlibdeps and
# finds the binaries with file.
if [ "${1:-}" = --package ]; then packages+=(dpkg-dev file); fi
need=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
[ ${#need[@]} -eq 0 ] && exit 0
sudo=""; [ "$(id -u)" = 0 ] || sudo=sudo
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get install -y -qq "${need[@]}" || { $sudo apt-get update -qq && $sudo apt-get install -y -qq "${need[@]}"; }
