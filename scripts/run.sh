#!/usr/bin/env bash
# Builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
# Without a display Qt can only say that it found no platform to run on.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "scripts/run.sh: no display. The configurator is a desktop program: run this" >&2
    echo "in a terminal of a desktop session (one that sets DISPLAY or WAYLAND_DISPLAY)." >&2
    exit 1
fi
scripts/install-deps.sh
# The tests stay configured, so one of them can be built in the same folder;
# only the program and what lies beside it are built here.
cmake -S . -B build -G Ninja -DSCRIVLET_BUILD_TESTS=ON
cmake --build build --target scrivlet-configurator scrivlet-reference scrivlet-run
exec build/app/scrivlet-configurator
