#!/bin/bash
# Installs what is missing, builds setoran with its tests and benchmarks, and runs every test headless but the
# random-input loops (label acak), which .ci/run runs after it.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/deps.sh"
cmake -S "$here" -B "$here/build" -DSETORAN_TESTS=ON -DSETORAN_BENCH=ON -DSETORAN_WERROR=ON
cmake --build "$here/build" -j"$(nproc)"
QT_QPA_PLATFORM=offscreen ctest --test-dir "$here/build" --output-on-failure -j"$(nproc)" -LE acak
