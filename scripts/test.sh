#!/usr/bin/env bash
# Builds everything and runs the tests, then does the same under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)

cmake -S . -B build -G Ninja -DSCRIVLET_BUILD_TESTS=ON
cmake --build build -j "$jobs"
(cd build && ctest --output-on-failure -j "$jobs")

if [ "${SCRIVLET_SKIP_SANITIZERS:-0}" != 1 ]; then
    cmake -S . -B build-sanitize -G Ninja -DSCRIVLET_BUILD_TESTS=ON -DSCRIVLET_SANITIZE=ON \
        -DCMAKE_BUILD_TYPE=Debug
    cmake --build build-sanitize -j "$jobs"
    (cd build-sanitize && ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -j "$jobs")
fi
