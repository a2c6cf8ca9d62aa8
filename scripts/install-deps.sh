#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, if any are missing.
set -euo pipefail

# qt6-base-private-dev: the accessibility test switches Qt's accessibility on.
# xterm and xvfb: a run is started in a real terminal on a virtual display.
# The screen reader checks (tests/atspi) run on a session bus of their own
# with the accessibility bus, read through pyatspi and press keys with xdotool.
packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-private-dev libpcre2-dev
          libgl-dev fonts-dejavu-core e2fsprogs xterm xvfb
          dbus-daemon dbus-session-bus-common at-spi2-core python3-pyatspi xdotool)
if [ "${1:-}" = "--bench" ]; then
    packages+=(libbenchmark-dev xvfb xdotool x11-utils)
fi
if [ "${1:-}" = "--fuzz" ]; then
    packages+=(clang-14 libclang-rt-14-dev)
fi
if [ "${1:-}" = "--windows" ]; then
    # Qt's sources need its host tools. Wine runs the tests, in a virtual X
    # server, since Wine makes even a window-less Windows program a window;
    # fonts-wine gives it the dialog font Windows has (Tahoma).
    # NSIS makes the installer; xdotool and ImageMagick's import drive it and
    # take its pictures.
    packages+=(g++-mingw-w64-x86-64-posix dpkg-dev qt6-base-dev-tools perl python3 zip
               wine64 fonts-wine xvfb xauth nsis xdotool imagemagick)
fi
if [ "${1:-}" = "--package" ]; then
    packages+=(dpkg-dev file desktop-file-utils appstream lintian)
fi

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
        || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
    echo "Missing packages. Run as root:" >&2
    echo "  apt-get install -y ${missing[*]}" >&2
    exit 1
fi
