#!/usr/bin/env bash
# Builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DSCRIVLET_BUILD_TESTS=OFF
cmake --build build --target scrivlet-configurator scrivlet-reference scrivlet-run
exec build/app/scrivlet-configurator
