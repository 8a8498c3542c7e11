#!/bin/bash
# Renders the program's icon, data/ikon/setoran.svg, into the PNG sizes of the icon theme and the window icon.
# Needs rsvg-convert (Debian package librsvg2-bin). Run it after changing the SVG and commit the PNGs.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
for ukuran in 16 24 32 48 64 128 256; do
    rsvg-convert -w "$ukuran" -h "$ukuran" "$here/data/ikon/setoran.svg" -o "$here/data/ikon/setoran-$ukuran.png"
done
