#!/bin/bash
# Starts setoran on an X server under a real window manager and checks, with xprop, that every window that
# takes over from the main window, and every question, is a dialog window transient for the main window, that
# a click on the main window leaves it on top, and that window titles carry no suffix. Screenshots of each
# step go to the output folder. Needs Xvfb, openbox, xprop, xdotool and ImageMagick's import (Debian packages
# xvfb openbox x11-utils xdotool imagemagick). Not part of the test suite: it needs a window manager.
#   bash scripts/periksa-x11.sh BUILD_FOLDER [OUTPUT_FOLDER]
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
keluaran=${2:-$(mktemp -d)}
mkdir -p "$keluaran"
for alat in Xvfb openbox xprop xdotool import; do
    command -v "$alat" >/dev/null || { echo "perlu $alat" >&2; exit 2; }
done

tmp=$(mktemp -d)
pids=()
selesai() {
    # The program first, then the window manager and the server.
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null
        sleep 0.3
    done
    rm -rf "$tmp"
}
trap selesai EXIT

layar=:$((90 + RANDOM % 100))
Xvfb "$layar" -screen 0 1280x900x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
sleep 1
export DISPLAY=$layar
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1

# A folder with a taxpayer and two payments, and another data file for the overwrite question.
mkdir -p "$tmp/kerja" "$tmp/rumah"
cp "$here/tests/data/contoh.dssp" "$tmp/kerja/tanpajudul1.dssp"
cp "$here/tests/data/contoh.dssp" "$tmp/kerja/lain.dssp"
(cd "$tmp/kerja" && HOME="$tmp/rumah" exec "$build/src/setoran" >"$keluaran/setoran.log" 2>&1) &
pids+=($!)
sleep 3

gagal=0
langkah=0
ok() { echo "OK     $*"; }
salah() {
    echo "SALAH  $*"
    gagal=1
}
foto() {
    langkah=$((langkah + 1))
    import -window root "$keluaran/$(printf %02d $langkah)-$1.png"
}
jendela() { xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -1; }
hex() { printf '0x%x' "$1"; }

utama=$(jendela '^Pranala SSP 4\.6 \(tanpajudul1\.dssp\)$')
[ -n "$utama" ] || { salah "jendela utama tidak ada"; exit 1; }
ok "judul jendela utama tanpa akhiran: $(xprop -id "$utama" WM_NAME | cut -d= -f2)"

# A dialog window transient for the main window, staying above it after a click on the main window.
periksa() {
    local nama=$1 pola=$2 w
    w=$(jendela "$pola")
    if [ -z "$w" ]; then
        salah "$nama: tidak tampil"
        return
    fi
    local jenis transien
    jenis=$(xprop -id "$w" _NET_WM_WINDOW_TYPE)
    transien=$(xprop -id "$w" WM_TRANSIENT_FOR | grep -o '0x[0-9a-f]*')
    [[ $jenis == *_NET_WM_WINDOW_TYPE_DIALOG* ]] && ok "$nama: jenis dialog" || salah "$nama: jenis $jenis"
    [ "$transien" = "$(hex "$utama")" ] && ok "$nama: WM_TRANSIENT_FOR jendela utama" ||
        salah "$nama: WM_TRANSIENT_FOR '$transien', jendela utama $(hex "$utama")"
    foto "$nama"
    # A click on the main window's table area, beside the rows.
    eval "$(xdotool getwindowgeometry --shell "$utama")"
    xdotool mousemove $((X + WIDTH - 30)) $((Y + HEIGHT - 30)) click 1
    sleep 0.5
    local tumpuk
    tumpuk=$(xprop -root _NET_CLIENT_LIST_STACKING | grep -o '0x[0-9a-f]*' | tr '\n' ' ')
    local posUtama posW i=0
    for id in $tumpuk; do
        [ "$id" = "$(hex "$utama")" ] && posUtama=$i
        [ "$id" = "$(hex "$w")" ] && posW=$i
        i=$((i + 1))
    done
    [ "${posW:-0}" -gt "${posUtama:-0}" ] && ok "$nama: tetap di atas jendela utama setelah klik" ||
        salah "$nama: tertutup jendela utama setelah klik"
    foto "$nama-setelah-klik"
    xdotool windowactivate --sync "$w" 2>/dev/null
}
tutup() { xdotool windowactivate --sync "$1" 2>/dev/null && xdotool key --clearmodifiers alt+F4 && sleep 0.7; }
tombol() { xdotool windowactivate --sync "$utama" 2>/dev/null && xdotool key --clearmodifiers "$@" && sleep 1; }

periksa "sejarah" '^https://'
tutup "$(jendela '^https://')"
[ "$(xprop -id "$utama" WM_NAME | cut -d'"' -f2)" = "Pranala SSP 4.6 (tanpajudul1.dssp)" ] || salah "judul utama"

tombol F1
periksa "bantuan" '^Donasi$'
tutup "$(jendela '^Donasi$')"

tombol alt+w
periksa "data WP" '^Data WP$'
tutup "$(jendela '^Data WP$')"

tombol alt+l
periksa "laporan" '^Pranala SSP - Setoran Pajak$'
tutup "$(jendela '^Pranala SSP - Setoran Pajak$')"

tombol alt+c t
periksa "tebal garis" '^Pranala SSP 4\.6$'
tutup "$(jendela '^Pranala SSP 4\.6$')"

# The edit question: a stored payment loaded from the table and saved again.
eval "$(xdotool getwindowgeometry --shell "$utama")"
xdotool mousemove $((X + 30)) $((Y + 444 + 60)) click 1
sleep 0.5
tombol ctrl+s
periksa "pertanyaan edit" '^Konfirmasi$'
xdotool key --clearmodifiers Escape
sleep 0.5
[ -z "$(jendela '^Konfirmasi$')" ] && ok "Esc menutup pertanyaan" || salah "Esc tidak menutup pertanyaan"

# The delete question: Esc in the table; Enter then answers "Tidak".
sebelum=$(md5sum <"$tmp/kerja/tanpajudul1.dssp")
xdotool mousemove $((X + 30)) $((Y + 444 + 60)) click 1
sleep 0.3
xdotool key --clearmodifiers Escape
sleep 1
hapus=$(xdotool search --onlyvisible --name '^ $' 2>/dev/null | tail -1)
if [ -n "$hapus" ]; then
    ok "pertanyaan hapus tanpa judul"
    periksa "pertanyaan hapus" '^ $'
    xdotool key --clearmodifiers Return
    sleep 0.5
    [ "$(md5sum <"$tmp/kerja/tanpajudul1.dssp")" = "$sebelum" ] && ok "Enter pada pertanyaan hapus: Tidak" ||
        salah "Enter pada pertanyaan hapus menghapus"
else
    salah "pertanyaan hapus tidak tampil"
fi

# The overwrite question, after the new-file dialog.
tombol ctrl+n
periksa "dialog file" '^Simpan Sebagai$'
xdotool type --delay 50 "lain"
xdotool key --clearmodifiers Return
sleep 1
periksa "pertanyaan timpa" '^Konfirmasi$'
xdotool key --clearmodifiers Escape
sleep 0.5

# The NPWP check: the taxpayer window opens with the message; both stay above the main window.
tombol alt+w
w=$(jendela '^Data WP$')
xdotool windowactivate --sync "$w"
eval "$(xdotool getwindowgeometry --shell "$w")"
xdotool mousemove $((X + 200)) $((Y + 76)) click --repeat 3 1 key --clearmodifiers BackSpace
sleep 0.3
tutup "$w"
tombol ctrl+s
periksa "pesan NPWP" '^Pranala SSP 4\.6$'
xdotool key --clearmodifiers Return
sleep 0.7
periksa "data WP setelah pesan NPWP" '^Data WP$'

echo "Gambar layar: $keluaran"
exit $gagal
