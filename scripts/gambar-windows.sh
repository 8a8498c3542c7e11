#!/bin/bash
# Screenshots of the Windows program under Wine, at 100% and 150% scaling: the main window with the history window
# over it, then each secondary window the main window opens (help, taxpayer data, totals, line thickness). Uses
# the Windows build of scripts/test-windows.sh; the pictures go to build-windows/gambar (or the folder given).
#   bash scripts/gambar-windows.sh [OUTPUT_FOLDER]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
out="$here/build-windows"
keluaran=$(realpath -m "${1:-$out/gambar}")
program="$out/setoran/src/setoran.exe"
[ -f "$program" ] || { echo "gambar-windows: build it first with scripts/test-windows.sh" >&2; exit 2; }
bash "$here/scripts/deps.sh" --windows
qt=$(bash "$here/scripts/build-qt-windows.sh")
. "$here/scripts/wine-windows.sh"
mkdir -p "$keluaran"

for skala in 100 150; do
    wine_siapkan "$out/wine-gambar-$skala" $((96 * skala / 100))
    kerja="$WINEPREFIX/drive_c/kerja"
    rm -rf "$kerja"
    mkdir -p "$kerja"
    cp "$here/tests/data/contoh.dssp" "$kerja/tanpajudul1.dssp"
    (cd "$kerja" && WINEPATH="$(winepath_w "$qt/bin")" WINEQT_PLUGIN_PATH="$(winepath_w "$qt/plugins")" \
        exec "$wine" "$program" >/dev/null 2>&1) &
    sleep 8
    foto() { import -window root "$keluaran/$skala-$1.png"; }
    jendela() { xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -1; }
    utama=$(jendela '^Pranala SSP 4\.6 \(')
    [ -n "$utama" ] || { echo "gambar-windows: the main window did not open" >&2; exit 1; }
    foto 1-utama-sejarah
    tutup() { xdotool windowactivate --sync "$1" 2>/dev/null && xdotool key --clearmodifiers alt+F4 && sleep 1; }
    tombol() { xdotool windowactivate --sync "$utama" 2>/dev/null && xdotool key --clearmodifiers "$@" && sleep 2; }
    tutup "$(jendela '^https://')"
    foto 2-utama
    tombol F1
    foto 3-bantuan
    tutup "$(jendela '^Donasi$')"
    tombol alt+w
    foto 4-data-wp
    tutup "$(jendela '^Data WP$')"
    tombol alt+l
    foto 5-laporan
    tutup "$(jendela '^Pranala SSP - Setoran Pajak$')"
    tombol alt+c t
    foto 6-tebal-garis
    wine_berhenti
done
echo "Screenshots in $keluaran"
