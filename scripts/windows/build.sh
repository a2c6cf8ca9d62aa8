#!/usr/bin/env bash
# Cross-builds the configurator, the reference Scrivlet and the test programs
# for 64-bit Windows, and lays the program out with the Qt and MinGW runtime in
# a folder and a zip that run on a Windows machine with nothing installed.
# Prints the zip's path last.
set -euo pipefail
cd "$(dirname "$0")/../.."
project=$(pwd)

scripts/install-deps.sh --windows >&2
qt=$(scripts/windows/build-qt.sh | tail -n 1)
pcre2=$(scripts/windows/build-pcre2.sh | tail -n 1)
build=${SCRIVLET_WINDOWS_BUILD:-$project/build-windows}
# OFF builds only what the zip holds.
tests=${SCRIVLET_WINDOWS_TESTS:-ON}

# Two builds of one commit give the same zip: the linker and strip write this
# time into every program and library instead of the clock's, rcc into the
# compiled-in resources, and it is the time of every file in the zip.
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$project" log -1 --format=%ct 2>/dev/null ||
                                         stat -c %Y "$project/CMakeLists.txt")}
export SOURCE_DATE_EPOCH

# Only the target's PCRE2 is seen, never the build machine's.
PKG_CONFIG_LIBDIR=$pcre2/lib/pkgconfig "$qt/bin/qt-cmake" -S "$project" -B "$build" -G Ninja \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$project/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_FIND_ROOT_PATH="$pcre2" -DCMAKE_BUILD_TYPE=Release -DSCRIVLET_BUILD_TESTS="$tests" \
    -DCMAKE_CROSSCOMPILING_EMULATOR=/usr/lib/wine/wine64 >&2
# rcc writes the time into the resources it compiles, but a new time alone does
# not make the build compile them again.
if [ "$(cat "$build/source-date-epoch" 2>/dev/null)" != "$SOURCE_DATE_EPOCH" ]; then
    find "$build" -name 'qrc_*.cpp' -delete
    echo "$SOURCE_DATE_EPOCH" >"$build/source-date-epoch"
fi
cmake --build "$build" --parallel "$(nproc)" >&2

runtime_file() {
    local found
    found=$(find /usr/lib/gcc/x86_64-w64-mingw32 /usr/x86_64-w64-mingw32/lib -name "$1" \
        -path "*posix*" 2>/dev/null | sort -V | tail -n 1)
    [ -n "$found" ] || found=$(find /usr/x86_64-w64-mingw32/lib -name "$1" | head -n 1)
    [ -n "$found" ] || { echo "MinGW's $1 is missing" >&2; exit 1; }
    echo "$found"
}

# Copies the runtime a program needs into its folder: Qt's libraries named,
# the platform plugin named, and MinGW's C++ runtime.
deploy_runtime() {
    local folder=$1 plugin=$2
    shift 2
    mkdir -p "$folder/platforms"
    for library in "$@"; do
        cp "$qt/bin/$library.dll" "$folder/"
    done
    cp "$qt/plugins/platforms/$plugin.dll" "$folder/platforms/"
    for library in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
        cp "$(runtime_file "$library")" "$folder/"
    done
}

name=scrivlet-configurator-windows
dist=$build/dist/$name
rm -rf "$build/dist"
mkdir -p "$dist"
cp "$build/app/scrivlet-configurator.exe" "$build/app/scrivlet-configurator.com" \
    "$build/app/Scrivlet.exe" "$build/app/"*.css "$dist/"
deploy_runtime "$dist" qwindows Qt6Core Qt6Gui Qt6Widgets
# The native look of buttons, boxes and scroll bars.
mkdir -p "$dist/styles"
cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$dist/styles/"
# Debug sections serve no user: without them the zip is a third smaller and
# the program needs less memory.
find "$dist" \( -name '*.exe' -o -name '*.com' -o -name '*.dll' \) -exec x86_64-w64-mingw32-strip --strip-unneeded {} +
# The zip holds no owner, no time but the one above, and its entries sorted.
chmod -R u=rwX,go=rX "$dist"
find "$dist" -exec touch -d "@$SOURCE_DATE_EPOCH" {} +
(cd "$build/dist" && find "$name" | LC_ALL=C sort | TZ=UTC zip -qX -@ "$name.zip")

# The tests run in the build tree, without a display.
for folder in "$build/app" "$build/tests" "$build/tests/fuzz" "$build/tests/windows"; do
    [ -d "$folder" ] && deploy_runtime "$folder" qoffscreen Qt6Core Qt6Gui Qt6Widgets Qt6Test
done
# The fonts' test draws as the program does.
[ "$tests" = OFF ] || cp "$qt/plugins/platforms/qwindows.dll" "$build/tests/windows/platforms/"
echo "$build/dist/$name.zip"
