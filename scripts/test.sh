#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test; then runs them all again
# under AddressSanitizer and UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
ctest --test-dir build --output-on-failure -j"$(nproc)"

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTAVREL_SANITIZE=ON \
      -DTAVREL_BUILD_QT=ON -DTAVREL_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan -j"$(nproc)"
LSAN_OPTIONS="suppressions=$PWD/scripts/lsan-suppressions.txt" \
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j"$(nproc)"
