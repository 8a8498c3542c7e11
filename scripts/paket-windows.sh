#!/bin/bash
# Makes the Windows installer with Debian's NSIS: the program and setoran-cli, the Qt libraries and plugins they
# load, the libraries of the workbooks and the compiler, Qt's Indonesian texts and the payment book's data; a
# Start-menu entry that starts the program in the user's folder, an uninstaller, and ".dssp" files opened with the
# program. Builds what it needs with scripts/build-qt-windows.sh and the Windows build of scripts/test-windows.sh.
# Prints the installer's path.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
out="$here/build-windows"
jobs="${JOBS:-4}"

bash "$here/scripts/deps.sh" --windows >&2
qt=$(bash "$here/scripts/build-qt-windows.sh")
# pkg-config finds the workbook libraries of that folder alone.
export PKG_CONFIG_LIBDIR="$qt/lib/pkgconfig:$qt/share/pkgconfig" PKG_CONFIG_PATH=
cmake -S "$here" -B "$out/setoran" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$here/cmake/mingw-w64-x86_64.cmake" \
      -DCMAKE_FIND_ROOT_PATH="$qt" -DCMAKE_PREFIX_PATH="$qt" -DQT_HOST_PATH=/usr \
      -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake -DSETORAN_LRELEASE=/usr/lib/qt6/bin/lrelease \
      -DCMAKE_BUILD_TYPE=Release -DSETORAN_WERROR=ON >&2
cmake --build "$out/setoran" -j"$jobs" --target setoran setoran-cli setoran-cli-cetak setoran_terjemahan >&2

# The installed tree, as on Linux: bin/ with the programs, share/setoran/translations beside it. The Qt plugins go
# beside the programs, where Qt looks first.
dist="$out/dist"
rm -rf "$dist"
mkdir -p "$dist/bin/platforms" "$dist/bin/styles" "$dist/share/setoran/translations"
for p in setoran setoran-cli setoran-cli-cetak; do
    x86_64-w64-mingw32-strip -o "$dist/bin/$p.exe" "$out/setoran/src/$p.exe"
done
# Qt's, the workbooks' and the compiler's libraries: all of that folder's but Qt's test library.
for dll in "$qt"/bin/*.dll; do
    [ "$(basename "$dll")" = Qt6Test.dll ] || cp "$dll" "$dist/bin/"
done
cp "$qt/plugins/platforms/qwindows.dll" "$dist/bin/platforms/"
cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$dist/bin/styles/"
cp "$out/setoran/share/setoran/translations/qt_id.qm" "$dist/share/setoran/translations/"
# The payment book's data: holidays, interest rates and today's codes, each with its source.
cp "$here"/data/{hari-libur,tarif-bunga,kode-pajak}.txt "$dist/share/setoran/"
x86_64-w64-mingw32-strip "$dist"/bin/*.dll "$dist"/bin/*/*.dll

versi=$(sed -n 's/^project(setoran VERSION \([0-9.]*\).*/\1/p' "$here/CMakeLists.txt")
paket="$out/setoran-$versi-win64.exe"
# The program's icon for the installer, the menu entry and the data files, from the theme's pictures.
convert "$here"/data/ikon/setoran-{16,24,32,48,64,128,256}.png "$out/setoran.ico"
makensis -V2 -DVERSI="$versi" -DDIST="$dist" -DIKON="$out/setoran.ico" -DKELUAR="$paket" \
         "$here/scripts/setoran.nsi" >&2
echo "$paket"
