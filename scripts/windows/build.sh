#!/usr/bin/env bash
# Cross-builds the configurator and the reference Scrivlet for 64-bit Windows
# and lays them out, with the Qt and MinGW runtime, in a folder and a zip that
# run on a Windows machine with nothing installed. Prints the zip's path.
set -euo pipefail
cd "$(dirname "$0")/../.."
project=$(pwd)

if ! dpkg-query -W -f='${Status}' zip 2>/dev/null | grep -q "install ok installed"; then
    [ "$(id -u)" -eq 0 ] || { echo "Run as root: apt-get install -y zip" >&2; exit 1; }
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends zip >&2
fi
qt=$(scripts/windows/build-qt.sh | tail -n 1)
pcre2=$(scripts/windows/build-pcre2.sh | tail -n 1)
build=${SCRIVLET_WINDOWS_BUILD:-$project/build-windows}

# Only the target's PCRE2 is seen, never the build machine's.
PKG_CONFIG_LIBDIR=$pcre2/lib/pkgconfig "$qt/bin/qt-cmake" -S "$project" -B "$build" -G Ninja \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$project/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_FIND_ROOT_PATH="$pcre2" -DCMAKE_BUILD_TYPE=Release -DSCRIVLET_BUILD_TESTS=OFF >&2
cmake --build "$build" --parallel "$(nproc)" >&2

runtime_file() {
    local found
    found=$(find /usr/lib/gcc/x86_64-w64-mingw32 /usr/x86_64-w64-mingw32/lib -name "$1" \
        -path "*posix*" 2>/dev/null | sort -V | tail -n 1)
    [ -n "$found" ] || found=$(find /usr/x86_64-w64-mingw32/lib -name "$1" | head -n 1)
    [ -n "$found" ] || { echo "MinGW's $1 is missing" >&2; exit 1; }
    echo "$found"
}

name=scrivlet-configurator-windows
dist=$build/dist/$name
rm -rf "$build/dist"
mkdir -p "$dist/platforms"
cp "$build/app/scrivlet-configurator.exe" "$build/app/Scrivlet.exe" "$build/app/"*.css "$dist/"
for library in Qt6Core Qt6Gui Qt6Widgets; do
    cp "$qt/bin/$library.dll" "$dist/"
done
cp "$qt/plugins/platforms/qwindows.dll" "$dist/platforms/"
for library in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
    cp "$(runtime_file "$library")" "$dist/"
done
(cd "$build/dist" && zip -qr "$name.zip" "$name")
echo "$build/dist/$name.zip"
