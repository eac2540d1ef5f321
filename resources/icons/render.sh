#!/bin/sh
# Regenerates every PNG in this folder from the SVG sources in src/.
# The PNGs are committed; the build never runs this. Needs rsvg-convert (Debian: librsvg2-bin).
set -eu
cd "$(dirname "$0")"

for svg in src/[0-9][0-9]-*.svg; do
    base=$(basename "$svg" .svg)
    nn=${base%%-*}
    # 16 logical pixels; @2x and @3x for high-DPI screens. Shapes sit on whole pixels,
    # so every scale stays sharp.
    rsvg-convert -w 16 -h 16 -o "image$nn.png" "$svg"
    rsvg-convert -w 32 -h 32 -o "image$nn@2x.png" "$svg"
    rsvg-convert -w 48 -h 48 -o "image$nn@3x.png" "$svg"
done

for size in 16 32 48 64 128 256; do
    src=src/quillery.svg
    # A hand-tuned small drawing wins where one exists.
    [ -e "src/quillery-$size.svg" ] && src=src/quillery-$size.svg
    rsvg-convert -w "$size" -h "$size" -o "quillery-$size.png" "$src"
done
