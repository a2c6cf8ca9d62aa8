#!/usr/bin/env bash
# Checks that two builds of one commit give the same zip and installer, byte
# for byte: makes both from the build of scripts/windows/build.sh, then builds
# the program again from nothing, in a tree of its own and without the tests,
# and makes them a second time.
set -euo pipefail
cd "$(dirname "$0")/../.."
project=$(pwd)

build=${SCRIVLET_WINDOWS_BUILD:-$project/build-windows}
again=$build/reproducible

zip=$(scripts/windows/build.sh | tail -n 1)
installer=$(scripts/windows/installer.sh | tail -n 1)
rm -rf "$again"
mkdir -p "$again/first"
cp "$zip" "$installer" "$again/first/"
zip_again=$(SCRIVLET_WINDOWS_BUILD=$again/build SCRIVLET_WINDOWS_TESTS=OFF \
    scripts/windows/build.sh | tail -n 1)
installer_again=$(SCRIVLET_WINDOWS_BUILD=$again/build scripts/windows/installer.sh | tail -n 1)

status=0
for second in "$zip_again" "$installer_again"; do
    first=$again/first/$(basename "$second")
    if cmp -s "$first" "$second"; then
        echo "reproducible: $(basename "$second") is the same in both builds"
    else
        status=1
        echo "reproducible: FAILED: $(basename "$second") differs between the builds" >&2
        cmp -l "$first" "$second" | head -n 20 >&2 || true
    fi
done
if [ "$status" != 0 ]; then
    echo "The program folders:" >&2
    diff -rq "$(dirname "$zip")/$(basename "$zip" .zip)" \
        "$(dirname "$zip_again")/$(basename "$zip_again" .zip)" >&2 || true
    echo "Both builds stay in $again." >&2
    exit 1
fi
rm -rf "$again"
