#!/usr/bin/env bash
# Builds Qt for 64-bit Windows from Debian's own source package, once per
# machine: the result is kept in a cache folder keyed by the Qt version and the
# configure options, and a later run only prints where it is. A matching
# archive of a ready build (scripts/windows/prebuilt.sh) is unpacked instead.
# With --prebuilt-only, it builds nothing and fails with status 2 when there
# is neither.
set -euo pipefail
cd "$(dirname "$0")/../.."
project=$(pwd)
source scripts/windows/prebuilt.sh

qt_version=6.4.2
options=(-xplatform win32-g++ -qt-host-path /usr -release -nomake examples -nomake tests
         -no-opengl -no-dbus -qt-pcre -qt-zlib -qt-libpng -qt-freetype -qt-harfbuzz
         -no-feature-sql -no-feature-network -no-feature-printsupport -no-feature-concurrent
         -no-feature-xml -no-feature-tabletevent)
key=$(printf '%s\n' "$qt_version" "${options[@]}" | sha256sum | cut -c1-12)
cache=${SCRIVLET_WINDOWS_CACHE:-$HOME/.cache/scrivlet-configurator}
prefix=$cache/qt-$qt_version-mingw-$key
if [ -x "$prefix/bin/qt-cmake" ]; then
    ready=$prefix
else
    ready=$(unpack_prebuilt "$cache" "qt-$qt_version-mingw-$key")
fi
finish_if_ready "$ready" "${1:-}" "Qt $qt_version with key $key"

scripts/install-deps.sh --windows

# The source package needs a deb-src entry for the archive apt already uses.
work=$cache/qt-$qt_version-source
if [ ! -d "$work/qt6-base-$qt_version+dfsg" ]; then
    if ! apt-cache showsrc qt6-base 2>/dev/null | grep -q "^Version: $qt_version"; then
        [ "$(id -u)" -eq 0 ] || { echo "Add a deb-src entry for Debian, as root" >&2; exit 1; }
        sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
            >/etc/apt/sources.list.d/scrivlet-debian-src.sources
        apt-get update -qq
    fi
    mkdir -p "$work"
    (cd "$work" && apt-get source -qq qt6-base)
fi
source_dir=$(find "$work" -maxdepth 1 -type d -name "qt6-base-$qt_version*" | head -n 1)

build=$cache/qt-$qt_version-mingw-$key-build
mkdir -p "$build"
cd "$build"
"$source_dir/configure" -prefix "$prefix" "${options[@]}" -- \
    -DCMAKE_TOOLCHAIN_FILE="$project/cmake/mingw-w64-x86_64.cmake" \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
cmake --build . --parallel "$(nproc)"
cmake --install .
rm -rf "$build"
echo "$prefix"
