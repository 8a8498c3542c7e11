#!/bin/bash
# The print module draws its PDF with Qt Gui alone: the libraries it loads hold neither Qt Widgets nor Qt Print
# Support, which would make every print start slower and need the packages of the windows. setoran-cli itself
# loads no Qt at all, so its other commands start without it.
#   bash tests/cli/periksa-pustaka.sh MODUL PROGRAM
# Exit status 77 (skipped) where there is no ldd.
set -euo pipefail
if ! command -v ldd >/dev/null; then
    echo "ldd tidak ada"
    exit 77
fi
pustaka=$(ldd "$1")
# A module without Qt Gui in the list is not the one meant, or ldd did not list it.
grep -q 'libQt6Gui' <<<"$pustaka" || { echo "SALAH: $1 tanpa libQt6Gui:" >&2; echo "$pustaka" >&2; exit 1; }
if grep -E 'libQt6(Widgets|PrintSupport)' <<<"$pustaka" >&2; then
    echo "SALAH: $1 memuat Qt Widgets atau Qt Print Support" >&2
    exit 1
fi
# The program without the module: neither in what it names nor in what those load.
pustaka=$(ldd "$2")
grep -q 'libstdc++' <<<"$pustaka" || { echo "SALAH: ldd tidak mendaftar pustaka $2:" >&2; echo "$pustaka" >&2; exit 1; }
if grep -E 'libQt|libGL|libfontconfig' <<<"$pustaka" >&2; then
    echo "SALAH: $2 memuat Qt" >&2
    exit 1
fi
