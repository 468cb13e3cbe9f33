#!/usr/bin/env bash
# Configures and builds everything into build/ (build/bin is the installation folder).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVREL_BUILD_QT=ON -DTAVREL_SANITIZE=OFF >/dev/null
cmake --build build -j"$(nproc)"
