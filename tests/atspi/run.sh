#!/usr/bin/env bash
# Runs a program as a screen reader meets it, and a check that reads it
# through the accessibility bus:
#
#   run.sh [--prepare] CHECK.py PROGRAM [ARGUMENTS...]
#
# A virtual X display, a private session bus and the accessibility bus are
# started for the run alone, then the program on that display with Qt's
# accessibility switched on, then CHECK.py with pyatspi. The check finds the
# program by the process id in ATSPI_PROGRAM_PID; ATSPI_SCRATCH names a
# folder of its own. With --prepare the check is first run with the argument
# "prepare", before the program starts: each line it prints is one more
# argument for the program. The check's exit status is the runner's;
# everything started is stopped at the end.
set -euo pipefail

prepare=0
if [ "${1:-}" = "--prepare" ]; then
    prepare=1
    shift
fi
if [ $# -lt 2 ]; then
    echo "Usage: $0 [--prepare] CHECK.py PROGRAM [ARGUMENTS...]" >&2
    exit 2
fi

# Inside the private session bus, from here on.
if [ -z "${ATSPI_RUNNER_INSIDE:-}" ]; then
    export ATSPI_RUNNER_INSIDE=1
    args=("$@")
    [ "$prepare" = 1 ] && args=(--prepare "${args[@]}")
    exec dbus-run-session -- "$0" "${args[@]}"
fi

check=$1
shift

# pyatspi is Debian's, for Debian's Python, whichever python3 comes first.
python=
for candidate in python3 /usr/bin/python3; do
    if command -v "$candidate" >/dev/null && "$candidate" -c 'import pyatspi' 2>/dev/null; then
        python=$candidate
        break
    fi
done
if [ -z "$python" ]; then
    echo "pyatspi is missing: scripts/install-deps.sh installs python3-pyatspi" >&2
    exit 1
fi
launcher=
for folder in /usr/libexec /usr/lib/at-spi2-core /usr/lib/at-spi2; do
    if [ -x "$folder/at-spi-bus-launcher" ]; then
        launcher=$folder/at-spi-bus-launcher
        break
    fi
done
if [ -z "$launcher" ]; then
    echo "at-spi-bus-launcher is missing: scripts/install-deps.sh installs at-spi2-core" >&2
    exit 1
fi

scratch=$(mktemp -d)
pids=()
stop() {
    local pid
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        pid=${pids[i]}
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$scratch"
}
trap stop EXIT

# A display of its own: Xvfb picks a free number and says which.
mkfifo "$scratch/display"
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
pids+=($!)
read -r -t 30 display <"$scratch/display" || { cat "$scratch/xvfb.log" >&2; exit 1; }
export DISPLAY=:$display
# The number comes when the server listens; a client is let in a moment later
# at times, so the program starts only once one has been.
for _ in $(seq 100); do
    xdotool getdisplaygeometry >/dev/null 2>&1 && break
    sleep 0.1
done
xdotool getdisplaygeometry >/dev/null 2>&1 || {
    echo "The display $DISPLAY lets no client in:" >&2
    cat "$scratch/xvfb.log" >&2
    exit 1
}

# The accessibility bus, with its registry, on this session bus. Screen
# readers switch accessibility on over the bus; here the program is told to.
"$launcher" --launch-immediately 2>"$scratch/launcher.log" &
pids+=($!)
export ATSPI_SCRATCH=$scratch/check
mkdir "$ATSPI_SCRATCH"

program_args=("$@")
if [ "$prepare" = 1 ]; then
    while IFS= read -r line; do
        program_args+=("$line")
    done < <("$python" "$check" prepare)
fi

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb \
    "${program_args[@]}" -platform xcb >"$scratch/program.log" 2>&1 &
pids+=($!)
export ATSPI_PROGRAM_PID=$!

status=0
"$python" "$check" || status=$?
if [ "$status" != 0 ]; then
    echo "--- the program's output" >&2
    cat "$scratch/program.log" >&2
    echo "--- the display's output" >&2
    cat "$scratch/xvfb.log" >&2
fi
exit "$status"
