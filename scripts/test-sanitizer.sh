#!/bin/bash
# Builds the tests of the Qt-free libraries with AddressSanitizer and UndefinedBehaviorSanitizer in build-san and
# runs them; any report fails the run. Needs what scripts/deps.sh installs.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${SETORAN_SAN_BUILD:-$here/build-san}
jobs=${SETORAN_JOBS:-4}
tests=(test_store test_text test_dokumen test_print test_report)
flags="-O1 -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
# clang builds these in half the time gcc takes; gcc serves when clang is missing.
if command -v clang++ >/dev/null; then
    cc=clang cxx=clang++
else
    cc=gcc cxx=g++
fi

cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DSETORAN_GUI=OFF -DSETORAN_TESTS=ON -DSETORAN_BENCH=OFF \
    -DCMAKE_C_COMPILER=$cc -DCMAKE_CXX_COMPILER=$cxx -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
cmake --build "$build" -j"$jobs" --target "${tests[@]}"

export ASAN_OPTIONS=abort_on_error=0:halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:strict_string_checks=1:check_initialization_order=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# The test programs run side by side; each writes its log, shown when it fails.
pids=()
for t in "${tests[@]}"; do
    "$build/tests/$t" --gtest_brief=1 >"$build/$t.log" 2>&1 &
    pids+=($!)
done
failed=0
for i in "${!tests[@]}"; do
    if ! wait "${pids[$i]}"; then
        echo "== ${tests[$i]} failed:"
        cat "$build/${tests[$i]}.log"
        failed=1
    fi
done
[ "$failed" -eq 0 ] && echo "sanitizer tests passed: ${tests[*]}"
exit "$failed"
