#!/bin/bash
# Cross-builds for 64-bit Windows with Debian's mingw-w64 compilers and runs the tests under Wine.
#   bash scripts/test-windows.sh             the core without Qt (store, text, print, report and the document layer)
#                                            and its tests; no .xlsx exports; GoogleTest from Debian's source package
#   bash scripts/test-windows.sh --lengkap   the whole program, setoran-cli and every test, the window tests on a
#                                            virtual display, against the Qt and libraries that
#                                            scripts/build-qt-windows.sh builds from Debian's sources into a cache
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
out="$here/build-windows"
jobs="${JOBS:-$(nproc)}"
toolchain="$here/cmake/mingw-w64-x86_64.cmake"

bash "$here/scripts/deps.sh" --windows
. "$here/scripts/wine-windows.sh"

if [ "${1:-}" = --lengkap ]; then
    qt=$(bash "$here/scripts/build-qt-windows.sh")
    # pkg-config finds the workbook libraries of that folder alone.
    export PKG_CONFIG_LIBDIR="$qt/lib/pkgconfig:$qt/share/pkgconfig" PKG_CONFIG_PATH=
    build="$out/setoran"
    opsi=(-G Ninja -DCMAKE_FIND_ROOT_PATH="$qt" -DCMAKE_PREFIX_PATH="$qt" -DQT_HOST_PATH=/usr
          -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake -DSETORAN_LRELEASE=/usr/lib/qt6/bin/lrelease)
    ctest_jobs=1
else
    if [ ! -f "$out/gtest/lib/cmake/GTest/GTestConfig.cmake" ]; then
        cmake -S /usr/src/googletest -B "$out/googletest" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
              -DCMAKE_BUILD_TYPE=Release -DBUILD_GMOCK=OFF -DCMAKE_INSTALL_PREFIX="$out/gtest"
        cmake --build "$out/googletest" -j"$jobs"
        cmake --install "$out/googletest"
    fi
    build="$out/inti"
    opsi=(-DGTest_DIR="$out/gtest/lib/cmake/GTest" -DSETORAN_QT=OFF -DSETORAN_XLSX=OFF)
fi

wine_siapkan "$out/wine"
cmake -S "$here" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_CROSSCOMPILING_EMULATOR="$wine" \
      -DCMAKE_BUILD_TYPE=Release -DSETORAN_TESTS=ON -DSETORAN_WERROR=ON "${opsi[@]}"
cmake --build "$build" -j"$jobs"

# The programs find Qt's libraries and plugins there, as an installed copy finds them beside it; Wine hands a
# program Qt's variables only when named WINEQT_.
if [ -n "${qt:-}" ]; then
    WINEPATH=$(winepath_w "$qt/bin")
    WINEQT_PLUGIN_PATH=$(winepath_w "$qt/plugins")
    export WINEPATH WINEQT_PLUGIN_PATH
    # The settings are in the registry: each run starts without the last one's.
    "$wine" reg delete 'HKCU\Software\setoran' /f >/dev/null 2>&1 || true
fi

status=0
# The windows' tests run one program at a time, so no two of them share the screen.
ctest --test-dir "$build" --output-on-failure -j"${ctest_jobs:-$jobs}" || status=$?

# Each test program runs all its cases; their count, summed from the programs' own summaries.
awk '/^\[  PASSED  \] [0-9]+ test/ { p += $4 } /^\[  FAILED  \] [0-9]+ test/ { f += $4 }
     /^\[  SKIPPED \] [0-9]+ test/ { s += $4 }
     END { printf "Windows: %d passed, %d failed, %d skipped\n", p, f, s }' "$build/Testing/Temporary/LastTest.log"
exit $status
