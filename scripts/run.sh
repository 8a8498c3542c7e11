#!/bin/bash
# Installs what is missing, builds setoran and starts it in the current folder.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/deps.sh"
cmake -S "$here" -B "$here/build" -DSETORAN_TESTS=OFF
cmake --build "$here/build" -j"$(nproc)" --target setoran setoran-cli
exec "$here/build/src/setoran" "$@"
