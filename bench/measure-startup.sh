#!/usr/bin/env bash
# measure-startup.sh [-n RUNS] PROGRAM TITLE_PATTERN
#
# Starts PROGRAM once to warm the caches and then RUNS times (5) in a virtual X
# server of its own. For each run it prints one line
#   run N startup_ms=MS VmHWM_kB=KB
# with the time from the start until a window whose title matches
# TITLE_PATTERN is shown, and the program's peak resident memory by then.
# A run whose window does not appear within 30 seconds is reported and left out.
set -euo pipefail

runs=5
if [ "${1:-}" = "-n" ]; then
    runs=$2
    shift 2
fi
if [ $# -ne 2 ]; then
    echo "usage: $0 [-n RUNS] PROGRAM TITLE_PATTERN" >&2
    exit 2
fi
program=$1
title=$2
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "$0: $tool is missing" >&2; exit 2; }
done

# Xvfb names the display it took on the descriptor it is given.
display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null || true; rm -f "$display_file"' EXIT
for _ in $(seq 100); do
    [ -s "$display_file" ] && break
    sleep 0.05
done
[ -s "$display_file" ] || { echo "$0: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$display_file")"
export QT_QPA_PLATFORM=xcb

# Prints "MS KB" for one start, or nothing when no window appeared.
measure_once() {
    local started shown pid peak
    started=$(date +%s%N)
    "$program" >/dev/null 2>&1 &
    pid=$!
    if timeout 30 xdotool search --sync --onlyvisible --name "$title" >/dev/null 2>&1; then
        shown=$(date +%s%N)
        peak=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true)
        echo "$(( (shown - started) / 1000000 )) ${peak:-0}"
    fi
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

result=$(measure_once)
echo "warm-up ${result:-no window}"
for run in $(seq "$runs"); do
    result=$(measure_once)
    if [ -z "$result" ]; then
        echo "failed $run: no window titled like '$title' within 30 seconds"
        continue
    fi
    read -r ms kb <<<"$result"
    echo "run $run startup_ms=$ms VmHWM_kB=$kb"
done
