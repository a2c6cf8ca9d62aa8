#!/usr/bin/env bash
# Runs every case of one benchmark program in a process of its own, ROUNDS
# times (2), a case's rounds one right after the other. Loads and the run log
# viewer are measured as a user meets them once: in a shared process a later
# case would find memory an earlier one left to the allocator, and pay none of
# the page faults a first load pays.
#   bench/each-case.sh build-bench/bench/bench_configuration_file [filter]
set -euo pipefail
program=$1
filter=${2:-.}
rounds=${ROUNDS:-2}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
"$program" --benchmark_list_tests --benchmark_filter="$filter" 2>/dev/null |
    while read -r name; do
        for _ in $(seq "$rounds"); do
            "$program" --benchmark_filter="^${name}\$" 2>/dev/null | grep "^${name%%/*}/" || true
        done
    done
