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

for f in bin/setoran bin/setoran-cli share/applications/setoran.desktop \
    share/setoran/translations/qt_id.qm share/icons/hicolor/scalable/apps/setoran.svg share/setoran/hari-libur.txt \
    share/setoran/tarif-bunga.txt share/setoran/kode-pajak.txt; do
    [ -s "$prefix/$f" ] || salah "$f tidak terpasang"
done
for f in setoran setoran-cli; do
    [ -x "$prefix/bin/$f" ] || salah "bin/$f tidak dapat dijalankan"
done
# The print module of setoran-cli, in the library folder (lib or lib/<arch>) under setoran.
modul=$(find "$prefix/lib" -path '*/setoran/setoran-cetak.so' -type f)
[ -n "$modul" ] || salah "modul cetak setoran-cetak.so tidak terpasang"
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
entri="$prefix/share/applications/setoran.desktop"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$entri" || salah "entri desktop tidak sah"
fi
grep -q '^Exec=setoran --folder-pengguna %f$' "$entri" ||
    salah "entri desktop tidak memakai folder data pengguna atau tidak meneruskan file"
grep -q '^MimeType=application/x-setoran-dssp;$' "$entri" || salah "entri desktop tidak menyebut jenis file .dssp"

# The file type: its definition read as the desktop reads it, a .dssp name of any letter case matched to it, and
# its icon in the theme.
[ -s "$prefix/share/mime/packages/setoran.xml" ] || salah "definisi jenis file tidak terpasang"
if command -v update-mime-database >/dev/null; then
    mime="$tmp/mime"
    mkdir -p "$mime/packages"
    cp "$prefix/share/mime/packages/setoran.xml" "$mime/packages/"
    XDG_DATA_DIRS="$tmp" XDG_DATA_HOME="$tmp" update-mime-database "$mime" 2>"$tmp/mime.log" ||
        salah "definisi jenis file tidak sah"
    [ ! -s "$tmp/mime.log" ] || salah "update-mime-database: $(cat "$tmp/mime.log")"
    grep -qx '50:application/x-setoran-dssp:\*\.dssp' "$mime/globs2" || salah "*.dssp bukan application/x-setoran-dssp"
    grep -q '^application/x-setoran-dssp:application-x-setoran-dssp$' "$mime/icons" ||
        salah "jenis file tanpa ikon"
    grep -q 'File data Pranala SSP' "$mime/application/x-setoran-dssp.xml" || salah "jenis file tanpa keterangan"
fi
for f in 48x48/mimetypes/application-x-setoran-dssp.png scalable/mimetypes/application-x-setoran-dssp.svg; do
    [ -s "$prefix/share/icons/hicolor/$f" ] || salah "ikon jenis file $f tidak terpasang"
done

# The manual pages, the copyright and the change log; the compressed ones as Debian packs them, without a name or
# a time in the header, and the pages read by man without a warning.
for f in man/man1/setoran.1.gz man/man1/setoran-cli.1.gz doc/setoran/copyright \
    doc/setoran/changelog.gz; do
    berkas="$prefix/share/$f"
    if [ ! -s "$berkas" ]; then
        salah "$f tidak terpasang"
        continue
    fi
    case $f in *.gz)
        gzip -t "$berkas" || salah "$f rusak"
        [ "$(od -An -tx1 -j3 -N5 "$berkas" | tr -d ' \n')" = 0000000000 ] ||
            salah "$f menyimpan nama atau waktu (bukan gzip -n)"
        ;;
    esac
done
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' \
    "$prefix/share/doc/setoran/copyright" || salah "copyright bukan format mesin Debian"
if command -v man >/dev/null; then
    for h in setoran setoran-cli; do
        LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$prefix/share/man/man1/$h.1.gz" >"$tmp/man.txt" \
            2>"$tmp/man.log" || salah "man $h gagal"
        [ ! -s "$tmp/man.log" ] || salah "man $h: $(cat "$tmp/man.log")"
        grep -q "^NAMA" "$tmp/man.txt" || salah "man $h tanpa NAMA"
    done
fi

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

# The installed setoran-cli prints through the installed module.
cp "$(dirname "$0")/../tests/data/contoh.dssp" "$tmp/cetak.dssp"
if jalan "$prefix/bin/setoran-cli" print "$tmp/cetak.dssp" --nomor 7 --lembar 1 --pdf "$tmp/ssp.pdf"; then
    [ "$(head -c 5 "$tmp/ssp.pdf")" = "%PDF-" ] || salah "setoran-cli print tidak menulis PDF"
else
    salah "setoran-cli print gagal lewat modul terpasang"
fi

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
