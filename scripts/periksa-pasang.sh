#!/bin/bash
# Installs a build into a temporary prefix and checks the installed tree: its files, the desktop entry, the
# icons, and its programs started as a user starts them, in a home of their own.
#   bash scripts/periksa-pasang.sh BUILD_FOLDER
set -euo pipefail
build=$(cd "$1" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix="$tmp/usr"
gagal=0
salah() {
    echo "SALAH: $*" >&2
    gagal=1
}

cmake --install "$build" --prefix "$prefix" >/dev/null

for f in bin/setoran bin/setoran-cli bin/setoran-cli-cetak share/applications/setoran.desktop \
    share/setoran/translations/qt_id.qm share/icons/hicolor/scalable/apps/setoran.svg share/setoran/hari-libur.txt \
    share/setoran/tarif-bunga.txt share/setoran/kode-pajak.txt; do
    [ -s "$prefix/$f" ] || salah "$f tidak terpasang"
done
for f in setoran setoran-cli setoran-cli-cetak; do
    [ -x "$prefix/bin/$f" ] || salah "bin/$f tidak dapat dijalankan"
done
# Each icon a PNG of its own size: the signature, then the width in the header.
for ukuran in 16 24 32 48 64 128 256; do
    ikon="$prefix/share/icons/hicolor/${ukuran}x${ukuran}/apps/setoran.png"
    if [ ! -s "$ikon" ]; then
        salah "ikon ${ukuran}x${ukuran} tidak terpasang"
        continue
    fi
    [ "$(od -An -tx1 -N8 "$ikon" | tr -d ' \n')" = 89504e470d0a1a0a ] || salah "ikon $ukuran bukan PNG"
    lebar=$(od -An -tu1 -j16 -N4 "$ikon" | awk '{print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4}')
    [ "$lebar" = "$ukuran" ] || salah "ikon ${ukuran}x${ukuran} lebarnya $lebar"
done
desktop-file-validate "$prefix/share/applications/setoran.desktop" || salah "entri desktop tidak sah"
grep -q '^Exec=setoran --folder-pengguna$' "$prefix/share/applications/setoran.desktop" ||
    salah "entri desktop tidak memakai folder data pengguna"

# The programs run in a home of their own, so no setting or file of the user is touched.
rumah="$tmp/rumah"
kerja="$tmp/kerja"
mkdir -p "$rumah" "$kerja"
jalan() {
    (cd "$kerja" && env -i PATH="$PATH" HOME="$rumah" "$@")
}

# Help and versions: printed without a display, and no file made.
bantuan=$(jalan "$prefix/bin/setoran" --help) || salah "setoran --help gagal"
grep -q -- '--folder-pengguna' <<<"$bantuan" || salah "setoran --help tanpa --folder-pengguna"
[ "$(jalan "$prefix/bin/setoran" --version)" = "setoran 4.6" ] || salah "setoran --version"
[ "$(jalan "$prefix/bin/setoran-cli" --version)" = "setoran-cli 4.6" ] || salah "setoran-cli --version"
[ -z "$(ls -A "$kerja")" ] || salah "--help atau --version membuat file: $(ls -A "$kerja")"
[ -z "$(ls -A "$rumah")" ] || salah "--help atau --version menulis di folder rumah: $(ls -A "$rumah")"

# The installed data files are the ones read: a pair added to the installed catalogue is listed.
echo "999999 | 100 | Uji Pasang | 15 | | uji" >>"$prefix/share/setoran/kode-pajak.txt"
jalan "$prefix/bin/setoran-cli" kode | grep -q '^999999,100,Uji Pasang' || salah "setoran-cli kode tidak membaca share/setoran"

# Started from a terminal it works in the current folder; from the menu, in the user's data folder, which it
# makes. Each run is stopped, with the history window still open, once its three files are there (at most ten
# seconds on).
mulai() {
    local folder=$1
    shift
    (cd "$kerja" && exec env -i PATH="$PATH" HOME="$rumah" timeout 10 "$prefix/bin/setoran" "$@" -platform offscreen) \
        >/dev/null 2>&1 &
    local pid=$!
    while kill -0 "$pid" 2>/dev/null &&
        ! { [ -e "$folder/tanpajudul1.dssp" ] && [ -e "$folder/sejarah.dsj" ] && [ -e "$folder/Setor.kset" ]; }; do
        sleep 0.05
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" || true
}
mulai "$kerja"
for f in tanpajudul1.dssp sejarah.dsj Setor.kset; do
    [ -e "$kerja/$f" ] || salah "dari terminal: $f tidak dibuat di folder saat ini"
done
rm -f "$kerja"/*
mulai "$rumah/Documents/Setoran" --folder-pengguna
for f in tanpajudul1.dssp sejarah.dsj Setor.kset; do
    [ -e "$rumah/Documents/Setoran/$f" ] || salah "dari menu: $f tidak dibuat di folder data pengguna"
done
[ -z "$(ls -A "$kerja")" ] || salah "dari menu: file dibuat di folder saat ini: $(ls -A "$kerja")"

exit $gagal
