#!/usr/bin/env bash
# Builds the Windows program and its tests (scripts/windows/build.sh) and runs
# the tests under Wine, in a Wine prefix of their own inside the build tree.
set -euo pipefail
cd "$(dirname "$0")/../.."
project=$(pwd)

scripts/windows/build.sh
build=${SCRIVLET_WINDOWS_BUILD:-$project/build-windows}
export WINEPREFIX=$build/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -d "$WINEPREFIX" ]; then
    /usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1
    /usr/lib/wine/wineserver --wait
fi
(cd "$build" && ctest --output-on-failure -j "$(nproc)")
