#!/usr/bin/env bash
# Start-up time to a mapped window and peak memory of the configurator beside a
# bare Qt window, in one run under Xvfb, measured by measure-startup.sh beside
# this script (another measuring script can be named in MEASURE_STARTUP). RUNS
# sets the runs of each program (21);
# they are taken in ROUNDS alternating batches (3), so that a change in the
# machine's load during the run weighs on both programs alike.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --bench
measure=${MEASURE_STARTUP:-bench/measure-startup.sh}
runs=${RUNS:-21}
rounds=${ROUNDS:-3}
if [ ! -f "$measure" ]; then
    echo "measure-startup.sh not found at $measure; set MEASURE_STARTUP" >&2
    exit 2
fi

cmake -S . -B build-bench -G Ninja -DSCRIVLET_BUILD_TESTS=OFF -DSCRIVLET_BUILD_BENCH=ON \
    -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-bench --target scrivlet-configurator scrivlet-reference bare-window

export QT_XCB_GL_INTEGRATION=none
per_round=$(( (runs + rounds - 1) / rounds ))
bare=""
configurator=""
for round in $(seq "$rounds"); do
    echo "== round $round: bare Qt window"
    out=$(bash "$measure" -n "$per_round" "$PWD/build-bench/bench/bare-window" 'Bare Qt Window' || true)
    echo "$out"
    bare+="$out"$'\n'
    echo "== round $round: configurator"
    out=$(bash "$measure" -n "$per_round" "$PWD/build-bench/app/scrivlet-configurator" \
        'Scrivlet.*Edition' || true)
    echo "$out"
    configurator+="$out"$'\n'
done

# Medians over every measured run (warm-ups left out) of both programs.
median() {
    grep '^run' | sed -n "s/.*$1=\([0-9]*\).*/\1/p" | sort -n |
        awk '{ v[NR] = $1 } END { if (NR) print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
bare_ms=$(median startup_ms <<<"$bare")
ms=$(median startup_ms <<<"$configurator")
bare_kb=$(median VmHWM_kB <<<"$bare")
kb=$(median VmHWM_kB <<<"$configurator")
if [ -n "$bare_ms" ] && [ -n "$ms" ] && [ -n "$kb" ]; then
    awk -v b="$bare_ms" -v c="$ms" -v bk="$bare_kb" -v ck="$kb" 'BEGIN {
        printf "RESULT start-up median %s ms against %s ms: %.2f times (at most 1.20)\n", c, b, c / b
        printf "RESULT peak memory median %.1f MiB against %.1f MiB (at most 36 MiB)\n", ck / 1024, bk / 1024
    }'
fi
