# Sourced by the accuracy benchmarks: installs their corpus when missing
# (fortunes-ru: Russian prose, Debian package; never copied into the project)
# and the build's dependencies, and sets corpus to where the prose is.
corpus=/usr/share/games/fortunes/ru
if [ ! -d "$corpus" ]; then
  sudo=""; [ "$(id -u)" = 0 ] || sudo=sudo
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get install -y -qq fortunes-ru >/dev/null ||
    { $sudo apt-get update -qq && $sudo apt-get install -y -qq fortunes-ru >/dev/null; }
fi
"$top/scripts/deps.sh"
