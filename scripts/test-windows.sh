#!/bin/bash
# Cross-compiles the core without Qt (store, text, print, report and the document layer) and its tests for 64-bit
# Windows with Debian's mingw-w64, and runs the tests under Wine. Debian has no libxlsxwriter for mingw, so this
# build writes no .xlsx exports. GoogleTest is built from Debian's source package with the same compilers.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
out="$here/build-windows"
jobs="${JOBS:-$(nproc)}"
toolchain="$here/cmake/mingw-w64-x86_64.cmake"

bash "$here/scripts/deps.sh" make cmake googletest g++-mingw-w64-x86-64-posix wine64

wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver64
export WINEPREFIX="$out/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

if [ ! -f "$out/gtest/lib/cmake/GTest/GTestConfig.cmake" ]; then
    cmake -S /usr/src/googletest -B "$out/googletest" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
          -DCMAKE_BUILD_TYPE=Release -DBUILD_GMOCK=OFF -DCMAKE_INSTALL_PREFIX="$out/gtest"
    cmake --build "$out/googletest" -j"$jobs"
    cmake --install "$out/googletest"
fi

# One Wine server stays up for all the programs (one that is about to end can hang a program that starts), and
# Wine's own services start once here, away from the test programs' output, which they would hold open.
mkdir -p "$WINEPREFIX"
"$wineserver" -p >/dev/null 2>&1
trap '"$wineserver" -k' EXIT
"$wine" wineboot --init >/dev/null 2>&1

cmake -S "$here" -B "$out/setoran" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_CROSSCOMPILING_EMULATOR="$wine" \
      -DGTest_DIR="$out/gtest/lib/cmake/GTest" -DSETORAN_QT=OFF -DSETORAN_XLSX=OFF -DSETORAN_TESTS=ON \
      -DSETORAN_WERROR=ON
cmake --build "$out/setoran" -j"$jobs"
status=0
ctest --test-dir "$out/setoran" --output-on-failure -j"$jobs" || status=$?

# Each test program runs all its cases; their count, summed from the programs' own summaries.
awk '/^\[  PASSED  \] [0-9]+ test/ { p += $4 } /^\[  FAILED  \] [0-9]+ test/ { f += $4 }
     /^\[  SKIPPED \] [0-9]+ test/ { s += $4 }
     END { printf "Windows: %d passed, %d failed, %d skipped\n", p, f, s }' "$out/setoran/Testing/Temporary/LastTest.log"
exit $status
