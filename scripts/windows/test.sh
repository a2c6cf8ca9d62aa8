#!/usr/bin/env bash
# Builds the Windows program and its tests (scripts/windows/build.sh), runs
# the tests under Wine, in a Wine prefix of their own inside the build tree,
# and checks that a second build gives the same zip and installer.
set -euo pipefail
cd "$(dirname "$0")/../.."
project=$(pwd)

scripts/windows/build.sh
build=${SCRIVLET_WINDOWS_BUILD:-$project/build-windows}
export WINEPREFIX=$build/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Without a console window, Qt writes test results to the debugger; this sends
# them to the output (Wine passes QT_ variables only with WINE before them).
export WINEQT_FORCE_STDERR_LOGGING=1
if [ ! -d "$WINEPREFIX" ]; then
    /usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1
    /usr/lib/wine/wineserver --wait
fi
# Qt's event loop on Windows owns a hidden window, which Wine cannot make
# without a display; the tests themselves draw offscreen.
(cd "$build" && xvfb-run -a -s "-screen 0 1920x1080x24" ctest --output-on-failure -j "$(nproc)")
scripts/windows/console-test.sh
scripts/windows/reproducible.sh
# A record, not a check: Wine's timing varies with the machine's load.
scripts/windows/startup.sh || echo "Wine start-up: not measured (see above)"
