#!/usr/bin/env bash
# The installed tree: installs the build into a temporary DESTDIR with the
# Debian layout (prefix /usr), checks the files, validates the desktop entry
# and the AppStream metadata, and starts the installed editor on Qt's
# offscreen platform with a plugin that closes it once it is up
# (CloseOnStart.cpp): the settings it writes at close and what its window
# shows tell which language folder it found.
#
# Usage: installed_tree.sh <cmake> <build dir> <test plugin dir> <version>
set -euo pipefail
cmake=$1 build=$2 plugins=$3 version=$4

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR=$work/root "$cmake" --install "$build" --prefix /usr >/dev/null
usr=$work/root/usr

# ---- the files, exactly -----------------------------------------------------
expected="bin/quillery
share/applications/org.quillery.Quillery.desktop
share/doc/quillery/changelog.gz
share/doc/quillery/copyright
share/icons/hicolor/128x128/apps/quillery.png
share/icons/hicolor/16x16/apps/quillery.png
share/icons/hicolor/256x256/apps/quillery.png
share/icons/hicolor/32x32/apps/quillery.png
share/icons/hicolor/48x48/apps/quillery.png
share/icons/hicolor/64x64/apps/quillery.png
share/icons/hicolor/scalable/apps/quillery.svg
share/man/man1/quillery.1.gz
share/metainfo/org.quillery.Quillery.metainfo.xml
share/quillery/english.lng
share/quillery/russian.lng"
actual=$(cd "$usr" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
[ "$actual" = "$(LC_ALL=C sort <<<"$expected")" ] ||
  fail "installed files differ:"$'\n'"$(diff <(LC_ALL=C sort <<<"$expected") <(echo "$actual") || true)"
[ -x "$usr/bin/quillery" ] || fail "bin/quillery is not executable"

# Each icon is as large as its folder says (PNG width: bytes 16 to 19).
for size in 16 32 48 64 128 256; do
  png=$usr/share/icons/hicolor/${size}x${size}/apps/quillery.png
  width=$(od -An -tu1 -j16 -N4 "$png" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 }')
  [ "$width" = "$size" ] || fail "the ${size}x${size} icon is $width pixels wide"
done
grep -q '<svg' "$usr/share/icons/hicolor/scalable/apps/quillery.svg" || fail "the scalable icon is no SVG"

gzip -t "$usr/share/man/man1/quillery.1.gz" || fail "the manual page is no gzip file"
zcat "$usr/share/man/man1/quillery.1.gz" | grep -q '^\.TH QUILLERY 1' || fail "the manual page has no title line"
# The version given to the build, in every place that names one.
zcat "$usr/share/man/man1/quillery.1.gz" | grep -q "^\.TH QUILLERY 1 .*\"Quillery $version\"" ||
  fail "the manual page does not name version $version"
grep -q "<release version=\"$version\"" "$usr/share/metainfo/org.quillery.Quillery.metainfo.xml" ||
  fail "the metainfo's release is not $version"
cmp -s "$usr/share/quillery/russian.lng" "$(dirname "$0")/../../resources/lang/russian.lng" ||
  fail "share/quillery/russian.lng is not the shipped file"

# ---- validators --------------------------------------------------------------
desktop-file-validate "$usr/share/applications/org.quillery.Quillery.desktop" ||
  fail "desktop-file-validate"
entry=$usr/share/applications/org.quillery.Quillery.desktop
grep -q '^MimeType=text/plain;.*application/x-zerosize;' "$entry" ||
  fail "the desktop entry does not offer to open text/plain and empty files"
# The file manager's file comes after "--", so no name is taken for an option.
grep -qx 'Exec=quillery -- %f' "$entry" || fail "the desktop entry does not pass the file after --"
appstreamcli validate --no-net --strict "$usr/share/metainfo/org.quillery.Quillery.metainfo.xml" ||
  fail "appstreamcli validate"

# ---- the installed editor ------------------------------------------------------
# The locale a run speaks, whatever the caller's environment says: LC_ALL goes
# before LC_MESSAGES and LANG, and LANGUAGE before all three for the language
# of the messages, so all three are set. No locale needs to be generated for
# it: Qt reads the names from the environment.
english=(LANG=C.UTF-8 LC_ALL=C.UTF-8 LANGUAGE=en)
russian=(LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8 LANGUAGE=ru)

# Runs the installed editor until the plugin closes it; prints what it showed.
# The time limit only keeps a broken build from blocking the run.
run_editor() {
  env -u DISPLAY -u WAYLAND_DISPLAY \
    HOME="$work/home" XDG_CONFIG_HOME="$work/config" "$@" \
    QT_QPA_PLATFORM=offscreen QT_PLUGIN_PATH="$plugins" QT_QPA_GENERIC_PLUGINS=quillerycloseonstart \
    timeout 120 "$usr/bin/quillery" </dev/null
}
mkdir -p "$work/home"

# Reads a text field of the settings record: a length byte, then the bytes.
field() {
  local length
  length=$(od -An -tu1 -j"$2" -N1 "$1" | tr -d ' ')
  dd if="$1" bs=1 skip=$(($2 + 1)) count="$length" status=none
}
LastDir=4 LangDir=260 LangFile=516

# ---- options answered without a window ------------------------------------------
# No display is given: an option that needs no window must not ask for one.
options_home=$work/options
mkdir -p "$options_home"
cli() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$options_home" XDG_CONFIG_HOME="$options_home/config" \
    "$@"
}
[ "$(cli "${english[@]}" "$usr/bin/quillery" --version)" = "Quillery $version" ] || fail "--version"
cli "${english[@]}" "$usr/bin/quillery" --help | grep -q -- '--encoding' || fail "--help lists no --encoding"
cli "${english[@]}" "$usr/bin/quillery" --list-encodings | grep -q '^koi8-r' || fail "--list-encodings"
if cli "${english[@]}" "$usr/bin/quillery" -reverse >"$work/out" 2>"$work/err"; then fail "-reverse was accepted"; else
  [ $? = 2 ] || fail "an unknown option does not exit with 2"; fi
[ ! -s "$work/out" ] && grep -q 'Usage' "$work/err" || fail "an unknown option prints no usage on standard error"
cli "${russian[@]}" "$usr/bin/quillery" --help | grep -q 'Показать' || fail "--help is not in Russian in a Russian locale"
# --detect and --convert-to work on files without a window; their exit
# status says whether every file was done.
files=$work/files
mkdir -p "$files"
printf '\xf0\xd2\xc9\xd7\xc5\xd4, \xcd\xc9\xd2\n' >"$files/koi.txt" # "Привет, мир" in KOI8-R
[ "$(cli "${english[@]}" "$usr/bin/quillery" --detect "$files/koi.txt")" = "$files/koi.txt"$'\t'"koi8-r"$'\t'"recognised" ] ||
  fail "--detect does not recognise a KOI8-R file"
if cli "${english[@]}" "$usr/bin/quillery" --detect "$files/missing.txt" "$files/koi.txt" >"$work/out" 2>"$work/err"; then
  fail "--detect of a missing file exited with 0"; else [ $? = 1 ] || fail "--detect of a missing file does not exit with 1"; fi
grep -q 'koi8-r' "$work/out" && grep -q 'missing.txt' "$work/err" || fail "--detect stopped at the missing file"
cli "${english[@]}" "$usr/bin/quillery" --convert-to utf-8 --output "$files/out" "$files/koi.txt" >/dev/null ||
  fail "--convert-to did not exit with 0"
[ "$(cat "$files/out/koi.txt")" = "Привет, мир" ] || fail "--convert-to wrote '$(cat "$files/out/koi.txt")'"
[ -z "$(find "$options_home" -type f)" ] || fail "an option without a window wrote $(find "$options_home" -type f)"

first=$(run_editor "${english[@]}") || fail "the installed editor did not end cleanly"
grep -qx 'menu: &File' <<<"$first" || fail "no File menu in:"$'\n'"$first"
grep -qx 'label: 0 bytes' <<<"$first" || fail "no size in the status bar in:"$'\n'"$first"

# An installed copy keeps its settings out of bin, even where bin is writable.
[ ! -e "$usr/bin/Quillery.qly" ] || fail "settings written beside the installed executable"
settings=$work/config/quillery/Quillery.qly
[ -f "$settings" ] || fail "no settings in the configuration folder: $(find "$work" -name Quillery.qly)"
[ "$(stat -c %s "$settings")" = 2916 ] || fail "the settings file is not 2916 bytes"
[ "$(field "$settings" $LangDir)" = "$usr/share/quillery/" ] ||
  fail "language folder '$(field "$settings" $LangDir)', expected '$usr/share/quillery/'"
[ "$(field "$settings" $LastDir)" = "$work/home/" ] ||
  fail "document folder '$(field "$settings" $LastDir)', expected the home"

# Choose russian.lng in the folder it found, as View > Language would, and
# start again in a Russian session.
printf '\013russian.lng' | dd of="$settings" bs=1 seek=$LangFile conv=notrunc status=none
second=$(run_editor "${russian[@]}") || fail "the installed editor did not end cleanly in Russian"
grep -qx 'menu: &Файл' <<<"$second" || fail "russian.lng not applied:"$'\n'"$second"
grep -qx 'label: 0 байт' <<<"$second" || fail "the status bar does not speak Russian:"$'\n'"$second"
# A language file that could not be read would have been forgotten at close.
[ "$(field "$settings" $LangFile)" = russian.lng ] || fail "russian.lng was not found at start"
# Qt's own dialogs speak Russian where Qt's Russian is installed.
qt_ru=$(qtpaths6 --query QT_INSTALL_TRANSLATIONS 2>/dev/null || echo /usr/share/qt6/translations)/qtbase_ru.qm
if [ -f "$qt_ru" ]; then
  grep -q '^qt: ' <<<"$second" && ! grep -qx 'qt: Look in:' <<<"$second" ||
    fail "Qt's Russian not loaded:"$'\n'"$second"
fi

echo "installed tree: files, desktop entry, metainfo and the editor's start all good"
