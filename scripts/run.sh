#!/usr/bin/env bash
# Builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# The tests stay configured, so one of them can be built in the same folder;
# only the program and what lies beside it are built here.
cmake -S . -B build -G Ninja -DSCRIVLET_BUILD_TESTS=ON
cmake --build build --target scrivlet-configurator scrivlet-reference scrivlet-run
exec build/app/scrivlet-configurator
