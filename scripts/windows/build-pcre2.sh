#!/usr/bin/env bash
# Builds the 16-bit PCRE2 library for 64-bit Windows from Debian's own source
# package, once per machine, into a cache folder keyed by its version and
# options; a later run only prints where it is. A matching archive of a ready
# build (scripts/windows/prebuilt.sh) is unpacked instead. With
# --prebuilt-only, it builds nothing and fails with status 2 when there is
# neither.
set -euo pipefail
cd "$(dirname "$0")/../.."
project=$(pwd)
source scripts/windows/prebuilt.sh

options=(-DBUILD_SHARED_LIBS=OFF -DPCRE2_BUILD_PCRE2_8=OFF -DPCRE2_BUILD_PCRE2_16=ON
         -DPCRE2_SUPPORT_JIT=ON -DPCRE2_BUILD_TESTS=OFF -DPCRE2_BUILD_PCRE2GREP=OFF
         -DCMAKE_BUILD_TYPE=Release)
cache=${SCRIVLET_WINDOWS_CACHE:-$HOME/.cache/scrivlet-configurator}
work=$cache/pcre2-source

# Prints the ready build for a version, unpacking an archive of it if needed.
find_ready() {
    local version=$1 key prefix
    key=$(printf '%s\n' "$version" "${options[@]}" | sha256sum | cut -c1-12)
    prefix=$cache/pcre2-$version-mingw-$key
    if [ -f "$prefix/lib/pkgconfig/libpcre2-16.pc" ]; then
        echo "$prefix"
    else
        unpack_prebuilt "$cache" "pcre2-$version-mingw-$key"
    fi
}

source_dir() {
    { find "$work" -mindepth 1 -maxdepth 1 -type d -name 'pcre2-*' 2>/dev/null || true; } | head -n 1
}

# The version the source package would bring is the one Debian's own library
# has; a source already fetched says it outright.
fetched=$(source_dir)
if [ -n "$fetched" ]; then
    version=${fetched##*/pcre2-}
else
    version=$(dpkg-query -W -f '${source:Upstream-Version}' libpcre2-dev 2>/dev/null || true)
fi
ready=
[ -z "$version" ] || ready=$(find_ready "$version")
finish_if_ready "$ready" "${1:-}" "PCRE2 ${version:-(version unknown)}"

if [ -z "$fetched" ]; then
    if ! apt-cache showsrc pcre2 >/dev/null 2>&1; then
        echo "Add a deb-src entry for Debian first (scripts/windows/build-qt.sh does)" >&2
        exit 1
    fi
    mkdir -p "$work"
    # The newest version first; a mirror may lack an update's source.
    for candidate in $(apt-cache showsrc pcre2 | sed -n 's/^Version: //p' | sort -rV); do
        (cd "$work" && apt-get source -qq "pcre2=$candidate") && break
    done
fi
fetched=$(source_dir)
[ -n "$fetched" ] || { echo "PCRE2's source package could not be fetched" >&2; exit 1; }
version=${fetched##*/pcre2-}
key=$(printf '%s\n' "$version" "${options[@]}" | sha256sum | cut -c1-12)
prefix=$cache/pcre2-$version-mingw-$key
if [ -f "$prefix/lib/pkgconfig/libpcre2-16.pc" ]; then
    echo "$prefix"
    exit 0
fi

build=$prefix-build
cmake -S "$fetched" -B "$build" -G Ninja "${options[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$project/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_INSTALL_PREFIX="$prefix" >&2
cmake --build "$build" >&2
cmake --install "$build" >&2
# The static library's users must not declare its functions as imported.
sed -i '/^Cflags:/ s/$/ -DPCRE2_STATIC/' "$prefix/lib/pkgconfig/libpcre2-16.pc"
rm -rf "$build"
echo "$prefix"
