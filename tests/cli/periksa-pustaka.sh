#!/bin/bash
# The print program draws its PDF with Qt Gui alone: the libraries it loads hold neither Qt Widgets nor Qt Print
# Support, which would make every print start slower and need the packages of the windows.
#   bash tests/cli/periksa-pustaka.sh PROGRAM
# Exit status 77 (skipped) where there is no ldd.
set -euo pipefail
if ! command -v ldd >/dev/null; then
    echo "ldd tidak ada"
    exit 77
fi
pustaka=$(ldd "$1")
# A program without Qt Gui in the list is not the one meant, or ldd did not list it.
grep -q 'libQt6Gui' <<<"$pustaka" || { echo "SALAH: $1 tanpa libQt6Gui:" >&2; echo "$pustaka" >&2; exit 1; }
if grep -E 'libQt6(Widgets|PrintSupport)' <<<"$pustaka" >&2; then
    echo "SALAH: $1 memuat Qt Widgets atau Qt Print Support" >&2
    exit 1
fi
