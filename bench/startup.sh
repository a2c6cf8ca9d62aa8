#!/usr/bin/env bash
# Start-up time to a mapped window and peak memory of the configurator beside a
# bare Qt window, in one run under Xvfb. Needs the measuring script
# measure-startup.sh: pass its path as MEASURE_STARTUP, or keep it in
# ../shared/tools beside this checkout.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --bench
measure=${MEASURE_STARTUP:-../shared/tools/measure-startup.sh}
runs=${RUNS:-11}

cmake -S . -B build-bench -G Ninja -DSCRIVLET_BUILD_TESTS=OFF -DSCRIVLET_BUILD_BENCH=ON \
    -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-bench --target scrivlet-configurator scrivlet-reference bare-window

export QT_XCB_GL_INTEGRATION=none
echo "== bare Qt window"
bash "$measure" -n "$runs" "$PWD/build-bench/bench/bare-window" 'Bare Qt Window' || true
echo "== configurator"
bash "$measure" -n "$runs" "$PWD/build-bench/app/scrivlet-configurator" 'Scrivlet.*Edition' || true
