#!/usr/bin/env bash
# Measures how long the Windows program takes under Wine from its start to its
# main window, and the memory its process holds then, in a virtual X server:
# the median of several starts after one to warm the prefix. Wine's share is
# most of both (its own software renderer alone is about 67 MB), so the
# figures matter as a series: scripts/windows/test.sh prints them each time,
# and a change of ours shows against the last ones. Uses the zip's folder from
# scripts/windows/build.sh.
set -euo pipefail
cd "$(dirname "$0")/../.."
project=$(pwd)
build=${SCRIVLET_WINDOWS_BUILD:-$project/build-windows}
program=$build/dist/scrivlet-configurator-windows/scrivlet-configurator.exe
[ -f "$program" ] || { echo "Build the program first: scripts/windows/build.sh" >&2; exit 1; }
export WINEPREFIX=${SCRIVLET_STARTUP_PREFIX:-$build/startup-wine} WINEDEBUG=-all \
    WINEDLLOVERRIDES="mscoree,mshtml=" PROGRAM=$program RUNS=${SCRIVLET_STARTUP_RUNS:-5}
exec xvfb-run -a -s "-screen 0 1920x1080x24" bash -euo pipefail -c '
wine=/usr/lib/wine/wine64
[ -d "$WINEPREFIX" ] || { $wine wineboot --init >/dev/null 2>&1; /usr/lib/wine/wineserver --wait; }
once() {
    local begin pid id=""
    begin=$(date +%s.%N)
    $wine "$PROGRAM" >/dev/null 2>&1 &
    pid=$!
    for _ in $(seq 1 3000); do
        id=$(xdotool search --onlyvisible --name "^Scrivlet™" 2>/dev/null | head -n 1) || true
        [ -z "$id" ] || break
        sleep 0.02
    done
    [ -n "$id" ] || { echo "The main window did not appear" >&2; exit 1; }
    awk -v a="$begin" -v b="$(date +%s.%N)" "BEGIN { printf \"%.2f \", b - a }"
    sleep 1
    awk "/^VmRSS/ { printf \"%d\n\", \$2 / 1024 }" "/proc/$pid/status"
    $wine taskkill /im scrivlet-configurator.exe >/dev/null 2>&1 || true
    wait "$pid" || true
}
once >/dev/null
runs=$(for _ in $(seq 1 "$RUNS"); do once; done)
middle=$(( (RUNS + 1) / 2 ))
seconds=$(cut -d" " -f1 <<<"$runs" | sort -n | sed -n "${middle}p")
memory=$(cut -d" " -f2 <<<"$runs" | sort -n | sed -n "${middle}p")
echo "Wine start-up: $seconds s to the main window, $memory MB resident (median of $RUNS)"
'
