#!/bin/bash
# Builds the libFuzzer programs with clang in build-fuzz and runs each a few seconds on a copy of its corpus under
# fuzz/corpus; a crash or sanitizer report fails the run and leaves the input in build-fuzz/funde/<target>.
# Seconds per target: SETORAN_FUZZ_SECONDS (7). Needs what scripts/deps.sh installs.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${SETORAN_FUZZ_BUILD:-$here/build-fuzz}
jobs=${SETORAN_JOBS:-4}
seconds=${SETORAN_FUZZ_SECONDS:-7}
targets=(fuzz_dssp fuzz_dsj fuzz_kset fuzz_jurnal fuzz_impor fuzz_cli)

missing=()
for p in clang libclang-rt-14-dev; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DSETORAN_FUZZ=ON -DSETORAN_GUI=OFF -DSETORAN_TESTS=OFF \
    -DSETORAN_BENCH=OFF -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_FLAGS=-O1 \
    -DCMAKE_CXX_FLAGS=-O1
cmake --build "$build" -j"$jobs" --target "${targets[@]}"

export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
# The readers flush every record they write; in a memory file system that costs nothing.
[ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
failed=0
for t in "${targets[@]}"; do
    # The checked-in corpus stays as it is; what a run learns lives in the build folder.
    corpus="$build/corpus/$t"
    funde="$build/funde/$t"
    rm -rf "$corpus" "$funde"
    mkdir -p "$corpus" "$funde"
    cp "$here/fuzz/corpus/$t"/* "$corpus/"
    if "$build/fuzz/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$funde/" "$corpus" >"$build/$t.log" 2>&1; then
        echo "$t: $(grep -E '^stat::number_of_executed_units' "$build/$t.log" | awk '{print $2}') runs, no fault"
    else
        echo "== $t found a fault (inputs in $funde):"
        tail -n 60 "$build/$t.log"
        failed=1
    fi
done
exit "$failed"
