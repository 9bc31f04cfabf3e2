#!/usr/bin/env bash
# Sets up what is missing, builds everything under AddressSanitizer and
# UndefinedBehaviorSanitizer, builds the fuzz targets with clang, and runs the
# whole suite headless. Ends with the test runner's summary.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh

jobs=$(nproc 2>/dev/null || echo 2)

# A compiler cache, where one is installed, makes a rebuild after a small change
# quick; without it the build is the same, only slower.
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

# The fuzz targets need clang's libFuzzer; ctest runs them briefly.
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTARVELIN_FUZZ_ONLY=ON "${launcher[@]}" >/dev/null
cmake --build build/fuzz -j "$jobs"

cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTARVELIN_SANITIZE=ON \
  -DTARVELIN_FUZZER_DIR="$PWD/build/fuzz/tests/fuzz" "${launcher[@]}" >/dev/null
cmake --build build/asan -j "$jobs"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp"
ctest --test-dir build/asan --output-on-failure -j "$jobs" "$@"
