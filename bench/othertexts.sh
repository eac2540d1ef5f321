# Sourced by the accuracy benchmarks after corpus.sh, with tmp set to a
# temporary folder: installs the texts in other languages when missing and
# writes those that need it as plain text into $tmp. None of them is text
# the detector or the repair was made from:
#   Ukrainian  the Ukrainian manual pages (manpages-uk): their text lines,
#              without the formatter's requests and escapes -> $tmp/uk.txt
#   Bulgarian  the Bulgarian fortunes (fortunes-bg)
#   German     the German fortunes (fortunes-de)
#   French     the Debian FAQ in French (debian-faq-fr) -> $tmp/fr.txt
others="manpages-uk fortunes-bg fortunes-de debian-faq-fr ${othertexts_extra:-}"
if ! dpkg -s $others >/dev/null 2>&1; then
  sudo=""; [ "$(id -u)" = 0 ] || sudo=sudo
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get install -y -qq $others >/dev/null ||
    { $sudo apt-get update -qq && $sudo apt-get install -y -qq $others >/dev/null; }
fi
for f in $(dpkg -L manpages-uk | grep '/man/uk/.*\.gz$' | LC_ALL=C sort); do
  zcat "$f" | sed -e '/^[.'"'"']/d' -e 's/\\f[BIRP]//g' -e 's/\\[-&,\/ ]//g' -e 's/\\(\(..\)//g'; echo
done >"$tmp/uk.txt"
zcat /usr/share/doc/debian/FAQ/debian-faq.fr.txt.gz >"$tmp/fr.txt"
