#!/bin/bash
# The desktop program started as a user starts it: a data file named on the command line, options it does not
# know, and a second start with a file while the program runs, which hands the file to the running program.
# Each program runs headless in folders and a home of its own, and is stopped at the end.
#   bash tests/app/periksa-buka.sh PROGRAM CONTOH_DSSP
set -uo pipefail
program=$(realpath "$1")
contoh=$(realpath "$2")
tmp=$(mktemp -d)
pids=()
selesai() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    rm -rf "$tmp"
}
trap selesai EXIT
gagal=0
salah() {
    echo "SALAH: $*" >&2
    gagal=1
}

# A user: a home, a runtime folder only they can enter, and a folder the program is started in.
pengguna() {
    mkdir -p "$tmp/$1/rumah" "$tmp/$1/kerja"
    mkdir -m 700 -p "$tmp/$1/run"
}
jalankan() {
    local siapa=$1
    shift
    (cd "$tmp/$siapa/kerja" && exec env -i PATH="$PATH" HOME="$tmp/$siapa/rumah" XDG_RUNTIME_DIR="$tmp/$siapa/run" \
        QT_QPA_PLATFORM=offscreen "$program" "$@")
}
# Starts a program that keeps running; its pid (the subshell becomes the program) joins pids.
mulai() {
    local siapa=$1
    shift
    (cd "$tmp/$siapa/kerja" && exec env -i PATH="$PATH" HOME="$tmp/$siapa/rumah" XDG_RUNTIME_DIR="$tmp/$siapa/run" \
        QT_QPA_PLATFORM=offscreen "$program" "$@") >/dev/null 2>&1 &
    pids+=($!)
}
# Waits up to ten seconds until the history file in siapa's folder names the file.
tercatat() {
    local sejarah="$tmp/$1/kerja/sejarah.dsj"
    for _ in $(seq 200); do
        [ -e "$sejarah" ] && grep -qaF "$2" "$sejarah" && return 0
        sleep 0.05
    done
    return 1
}
hidup() { kill -0 "${pids[-1]}" 2>/dev/null; }

pengguna a
pengguna b
pengguna c
for n in satu dua tiga empat lima; do
    mkdir -p "$tmp/data/$n"
    cp "$contoh" "$tmp/data/$n/Klien $n.dssp"
done

# Options: refused before Qt starts, with the reason and where help is; nothing made.
while IFS='|' read -r argumen pesan; do
    # shellcheck disable=SC2086
    keluaran=$(jalankan a $argumen 2>&1 >/dev/null)
    kode=$?
    [ "$kode" = 2 ] || salah "setoran $argumen: kode keluar $kode, bukan 2"
    grep -qF "$pesan" <<<"$keluaran" || salah "setoran $argumen: tidak menyebut \"$pesan\": $keluaran"
    grep -qF 'setoran --help' <<<"$keluaran" || salah "setoran $argumen: tidak menunjuk --help"
done <<'KASUS'
--tidak-ada|opsi tidak dikenal: --tidak-ada
-x|opsi tidak dikenal: -x
--folder-pengguna=ya|opsi tidak dikenal: --folder-pengguna=ya
--reverse=1|opsi tidak dikenal: --reverse=1
a.dssp b.dssp|hanya satu FILE yang dapat dibuka: b.dssp
-platform|opsi -platform perlu nilai
KASUS
[ -z "$(ls -A "$tmp/a/kerja")$(ls -A "$tmp/a/rumah")" ] || salah "opsi yang ditolak membuat file"

# Qt's own options and "--" before a name that starts with a dash are taken.
for argumen in "-platform offscreen" "--platform=offscreen" "-reverse" "-style Fusion"; do
    # shellcheck disable=SC2086
    timeout 5 env -i PATH="$PATH" HOME="$tmp/c/rumah" XDG_RUNTIME_DIR="$tmp/c/run" "$program" $argumen --help \
        >/dev/null || salah "setoran $argumen --help gagal"
done

# A file named on the command line, relative to the folder started in, opens at the start.
cp "$tmp/data/satu/Klien satu.dssp" "$tmp/a/kerja/-awal.dssp"
mulai a -- -awal.dssp
tercatat a "$tmp/a/kerja/-awal.dssp" || salah "file dari baris perintah tidak dibuka"
# It is the only file opened: the default file is not made for it.
[ -e "$tmp/a/kerja/tanpajudul1.dssp" ] && salah "file bawaan dibuat padahal FILE disebut"
kill "${pids[-1]}"

# With the program running, a second start hands its file over and ends at once; the file opens in the running
# program, not in the second start's folder.
mulai a "$tmp/data/satu/Klien satu.dssp"
tercatat a "Klien satu.dssp" || salah "program pertama tidak membuka filenya"
(cd "$tmp/b/kerja" && timeout 10 env -i PATH="$PATH" HOME="$tmp/a/rumah" XDG_RUNTIME_DIR="$tmp/a/run" \
    QT_QPA_PLATFORM=offscreen "$program" "$tmp/data/dua/Klien dua.dssp")
kode=$?
[ "$kode" = 0 ] || salah "start kedua tidak berakhir setelah menyerahkan filenya (kode $kode)"
tercatat a "Klien dua.dssp" || salah "file start kedua tidak dibuka di program yang berjalan"
[ -z "$(ls -A "$tmp/b/kerja")" ] || salah "start kedua membuat file di foldernya: $(ls -A "$tmp/b/kerja")"
hidup || salah "program pertama berhenti"

# Another user's start is a program of its own.
mulai c "$tmp/data/tiga/Klien tiga.dssp"
tercatat c "Klien tiga.dssp" || salah "program pengguna lain tidak berjalan sendiri"
grep -qaF "Klien tiga.dssp" "$tmp/a/kerja/sejarah.dsj" && salah "file pengguna lain dibuka di program pertama"

# A program that ended without cleaning up leaves its socket; the next start runs and takes files itself.
kill -9 "${pids[1]}"
wait "${pids[1]}" 2>/dev/null
mulai a "$tmp/data/empat/Klien empat.dssp"
tercatat a "Klien empat.dssp" || salah "start setelah program yang mati tidak berjalan"
(cd "$tmp/b/kerja" && timeout 10 env -i PATH="$PATH" HOME="$tmp/a/rumah" XDG_RUNTIME_DIR="$tmp/a/run" \
    QT_QPA_PLATFORM=offscreen "$program" "$tmp/data/lima/Klien lima.dssp") ||
    salah "start berikutnya tidak menyerahkan filenya ke program yang baru"
tercatat a "Klien lima.dssp" || salah "file tidak dibuka di program yang mengambil alih"

exit $gagal
