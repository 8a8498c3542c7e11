#!/bin/bash
# Installs the Windows installer (scripts/paket-windows.sh) under Wine in a Wine prefix of its own, starts the program
# as its Start-menu entry does, takes a screenshot (build-windows/pasang.png), and uninstalls it. Fails at the first
# step that does not do what a user sees on Windows.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
out="$here/build-windows"
paket=$(bash "$here/scripts/paket-windows.sh")

bash "$here/scripts/deps.sh" --windows
. "$here/scripts/wine-windows.sh"
rm -rf "$out/wine-pasang"
wine_siapkan "$out/wine-pasang"
# Wine links the profile's Documents to the Linux home: a folder of its own keeps the program's files in the prefix.
dokumen_profil="$WINEPREFIX/drive_c/users/$(id -un)/Documents"
if [ -L "$dokumen_profil" ]; then
    rm "$dokumen_profil"
    mkdir "$dokumen_profil"
fi

gagal() {
    echo "periksa-paket-windows: $*" >&2
    exit 1
}
c="$WINEPREFIX/drive_c"
pasang="$c/Program Files/Pranala SSP"
menu="$c/ProgramData/Microsoft/Windows/Start Menu/Programs/Pranala SSP.lnk"

"$wine" "$(winepath_w "$paket")" /S
[ -f "$pasang/bin/setoran.exe" ] || gagal "the program is not installed"
[ -f "$pasang/bin/platforms/qwindows.dll" ] || gagal "the Windows platform plugin is not installed"
[ -f "$pasang/share/setoran/translations/qt_id.qm" ] || gagal "the Indonesian translation is not installed"
[ -f "$pasang/share/setoran/hari-libur.txt" ] || gagal "the payment book's data are not installed"
[ -f "$menu" ] || gagal "no Start-menu entry"
"$wine" reg query 'HKLM\Software\Classes\setoran.dssp\shell\open\command' /ve | grep -q 'setoran.exe' ||
    gagal ".dssp is not opened with the program"

# The menu entry as Explorer starts it: its target with its arguments. With --folder-pengguna the program makes its
# folder in the user's Documents and its data file there.
"$wine" start /unix "$menu"
dokumen=$(find "$c/users" -maxdepth 3 -path '*/Documents/Setoran' -type d 2>/dev/null | head -1)
for _ in $(seq 60); do
    dokumen=$(find "$c/users" -maxdepth 3 -path '*/Documents/Setoran' -type d 2>/dev/null | head -1)
    [ -n "$dokumen" ] && [ -f "$dokumen/tanpajudul1.dssp" ] && break
    sleep 1
done
[ -n "$dokumen" ] && [ -f "$dokumen/tanpajudul1.dssp" ] || gagal "the program did not start in Documents\\Setoran"
sleep 5
import -window root "$out/pasang.png"
"$wine" taskkill /f /im setoran.exe >/dev/null 2>&1 || true

# The uninstaller copies itself away and returns at once: wait for it.
"$wine" "$(winepath_w "$pasang/uninstall.exe")" /S
for _ in $(seq 60); do
    [ -e "$pasang" ] || break
    sleep 1
done
[ ! -e "$pasang" ] || gagal "the uninstaller left $(find "$pasang" | head -3)"
[ ! -e "$menu" ] || gagal "the uninstaller left the Start-menu entry"
! "$wine" reg query 'HKLM\Software\Classes\.dssp' >/dev/null 2>&1 || gagal "the uninstaller left .dssp"
[ -f "$dokumen/tanpajudul1.dssp" ] || gagal "the uninstaller removed the user's data"
echo "Installer: installed, started from its menu entry (screenshot $out/pasang.png), uninstalled"
