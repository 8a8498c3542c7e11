#!/bin/bash
# Builds what the Windows program links against, for 64-bit Windows with Debian's mingw-w64 compilers, from Debian's
# own source packages: Qt (Core, Gui, Widgets, PrintSupport and Test, the Windows platform plugin and the Windows
# style), zlib and its minizip, expat, libxlsxwriter, nlohmann-json and GoogleTest. Debian has no Qt for mingw.
# Everything goes into one folder of a cache outside the source tree, named after the source versions, this script
# and the compilers, so later runs on the machine (CI's too) reuse it. Prints that folder, and nothing else, on its
# standard output; what it does goes to the standard error.
#   bash scripts/build-qt-windows.sh          builds what is missing and prints the folder
#   bash scripts/build-qt-windows.sh --ada    prints the folder when it is built, else fails; installs and builds
#                                             nothing
set -euo pipefail
exec 3>&1 1>&2
here=$(cd "$(dirname "$0")/.." && pwd)
toolchain="$here/cmake/mingw-w64-x86_64.cmake"
jobs="${JOBS:-6}"

# The main suite's versions: the security suite's sources are not always served.
sources=(qt6-base=6.4.2+dfsg-10 zlib=1:1.2.13.dfsg-1 expat=2.5.0-1+deb12u2 libxlsxwriter=1.1.4-2
         nlohmann-json3=3.11.2-2 googletest=1.12.1-0.2)

cache="${SETORAN_CACHE:-$HOME/.cache/setoran}"
folder() {
    local versions key
    versions=$(dpkg-query -W -f='${Package} ${Version}\n' g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev \
               qt6-base-dev-tools 2>/dev/null || true)
    key=$( (printf '%s\n' "${sources[@]}" "$versions"; cat "$0" "$toolchain") | sha256sum | cut -c1-12)
    prefix="$cache/qt-windows-$key"
}
if [ "${1:-}" = --ada ]; then
    folder
    [ -f "$prefix/.lengkap" ] || exit 1
    echo "$prefix" >&3
    exit 0
fi

bash "$here/scripts/deps.sh" --windows
folder
if [ -f "$prefix/.lengkap" ]; then
    echo "$prefix" >&3
    exit 0
fi

start=$(date +%s)
work="$prefix.kerja"
mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$work/apt/parts" "$work/src"
# The build trees keep the toolchain file's path: a copy beside them lets a build stopped in one clone go on from
# another.
cp "$toolchain" "$work/toolchain.cmake"
toolchain="$work/toolchain.cmake"

# A source list of its own, so the machine's apt configuration and lists stay as they are: the sources of the main
# suite, from the archive the machine's apt already uses for it.
. /etc/os-release
archive=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' |
          awk -v suite="$VERSION_CODENAME" '$2 == suite && $3 == "main" { print $1; exit }')
[ -n "$archive" ] || { echo "build-qt-windows: apt has no archive for $VERSION_CODENAME main" >&2; exit 1; }
echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $archive $VERSION_CODENAME main" \
    >"$work/apt/sources.list"
apt=(apt-get -o Dir::Etc::sourcelist="$work/apt/sources.list" -o Dir::Etc::sourceparts="$work/apt/parts"
     -o Dir::State::Lists="$work/apt/lists" -o Dir::Cache="$work/apt/cache" -o APT::Sandbox::User=root)
"${apt[@]}" update
(cd "$work/src" && "${apt[@]}" source --download-only "${sources[@]}")
for dsc in "$work"/src/*.dsc; do
    name=$(basename "$dsc" .dsc)
    [ -d "$work/src/${name%%_*}" ] || dpkg-source --no-check -x "$dsc" "$work/src/${name%%_*}" >/dev/null
done

# The libraries, each into the same folder.
cross=(-G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
       -DCMAKE_FIND_ROOT_PATH="$prefix")
bibliotek() {
    local name=$1
    shift
    cmake -S "$work/src/$name" -B "$work/$name" "${cross[@]}" "$@"
    cmake --build "$work/$name" -j"$jobs"
    cmake --install "$work/$name"
}
# Debian's zlib source leaves out win32/, whose resource file gives the DLL its version details: the version alone.
mkdir -p "$work/src/zlib/win32"
cat >"$work/src/zlib/win32/zlib1.rc" <<'EOF'
1 VERSIONINFO
FILEVERSION 1,2,13,0
BEGIN
    BLOCK "StringFileInfo"
    BEGIN
        BLOCK "040904E4"
        BEGIN
            VALUE "FileVersion", "1.2.13"
        END
    END
END
EOF
bibliotek zlib
# Its CMake build names the import library after its target (libzlib.dll.a), its pkg-config file -lz: both names.
cp "$prefix/lib/libzlib.dll.a" "$prefix/lib/libz.dll.a"
# minizip has no CMake build of its own in this zlib: its zip and unzip parts, as Debian's libminizip has them.
mz="$work/src/zlib/contrib/minizip"
cat >"$mz/CMakeLists.txt" <<'EOF'
cmake_minimum_required(VERSION 3.22)
project(minizip C)
find_package(ZLIB REQUIRED)
add_library(minizip SHARED ioapi.c iowin32.c unzip.c zip.c mztools.c)
target_link_libraries(minizip PRIVATE ZLIB::ZLIB)
install(TARGETS minizip)
install(FILES ioapi.h iowin32.h unzip.h zip.h mztools.h crypt.h DESTINATION include/minizip)
EOF
cat >"$mz/minizip.pc" <<EOF
prefix=$prefix
Name: minizip
Description: zip and unzip on zlib
Version: 1.1
Requires.private: zlib
Libs: -L\${prefix}/lib -lminizip
Cflags: -I\${prefix}/include/minizip
EOF
bibliotek zlib/contrib/minizip
install -Dm644 "$mz/minizip.pc" "$prefix/lib/pkgconfig/minizip.pc"
# Debian's security fix tests XML_DTD's value, which the CMake build defines empty (the autotools build Debian uses
# defines it as 1).
sed -i 's/^#cmakedefine XML_DTD$/#cmakedefine XML_DTD 1/' "$work/src/expat/expat/expat_config.h.cmake"
bibliotek expat/expat -DEXPAT_BUILD_TOOLS=OFF -DEXPAT_BUILD_EXAMPLES=OFF -DEXPAT_BUILD_TESTS=OFF \
          -DEXPAT_BUILD_DOCS=OFF
bibliotek libxlsxwriter -DBUILD_SHARED_LIBS=ON -DUSE_SYSTEM_MINIZIP=ON -DMINIZIP_ROOT="$prefix"
bibliotek nlohmann-json3 -DJSON_BuildTests=OFF
bibliotek googletest -DBUILD_GMOCK=OFF
# The compiler's own libraries, which the libraries above need beside them.
for dll in libstdc++-6 libgcc_s_seh-1 libwinpthread-1; do
    cp "$(x86_64-w64-mingw32-g++-posix -print-file-name=$dll.dll)" "$prefix/bin/"
done

# Qt. Debian's tarball leaves out the tablet headers (src/3rdparty/wintab), so no tablet events; -DINPUT_opengl=no
# is what turns dynamic OpenGL off too. Without Direct2D the DirectWrite font engine and font database are not
# built, so the print engine and the Windows plugin take the guard Qt's own font database uses.
qt="$work/src/qt6-base"
sed -i 's/^#if QT_CONFIG(directwrite)$/#if QT_CONFIG(directwrite) \&\& QT_CONFIG(direct2d)/' \
    "$qt/src/printsupport/platform/windows/qprintengine_win.cpp"
sed -i 's/^#if QT_CONFIG(directwrite3)$/#if QT_CONFIG(directwrite3) \&\& QT_CONFIG(direct2d)/' \
    "$qt/src/plugins/platforms/windows/qwindowsintegration.cpp"
# A build stopped halfway goes on where it was.
if [ ! -f "$prefix/lib/cmake/Qt6/Qt6Config.cmake" ]; then
    cmake -S "$qt" -B "$work/qt" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
          -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=ON \
          -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
          -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
          -DFEATURE_opengl=OFF -DINPUT_opengl=no -DFEATURE_direct2d=OFF -DFEATURE_tabletevent=OFF \
          -DFEATURE_dbus=OFF -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_xml=OFF -DFEATURE_concurrent=OFF \
          -DFEATURE_icu=OFF -DFEATURE_freetype=OFF -DFEATURE_fontconfig=OFF -DFEATURE_zstd=OFF \
          -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_vulkan=OFF \
          -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_pcre2=OFF \
          -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_doubleconversion=OFF
    cmake --build "$work/qt" -j"$jobs"
    cmake --install "$work/qt"
fi

size=$(du -sh "$prefix" | cut -f1)
tree=$(du -sh "$work" | cut -f1)
rm -rf "$work"
touch "$prefix/.lengkap"
echo "Qt and the libraries for Windows: $(($(date +%s) - start)) s, $size installed ($tree of sources and build trees)"
echo "$prefix" >&3
