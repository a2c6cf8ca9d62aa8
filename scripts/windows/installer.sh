#!/usr/bin/env bash
# Makes the per-user installer from the program folder that
# scripts/windows/build.sh lays out (built first when it is missing), with
# NSIS. Prints the installer's path last.
set -euo pipefail
cd "$(dirname "$0")/../.."
project=$(pwd)

scripts/install-deps.sh --windows >&2
build=${SCRIVLET_WINDOWS_BUILD:-$project/build-windows}
dist=$build/dist/scrivlet-configurator-windows
[ -f "$dist/scrivlet-configurator.exe" ] || scripts/windows/build.sh >/dev/null
version=$(sed -n 's/^project(ScrivletConfigurator VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)

work=$build/installer
rm -rf "$work"
mkdir -p "$work"
convert resources/icons/scrivlet-configurator-{16,32,48,64}.png "$work/scrivlet-configurator.ico"
# The installer keeps each file's time: the icon gets the one build.sh gave the
# program folder, so that two builds of one commit give the same installer.
touch -r "$dist/scrivlet-configurator.exe" "$work/scrivlet-configurator.ico"
# The uninstaller removes these by name, deepest first, and nothing else.
(cd "$dist" && find . -type f | LC_ALL=C sort | sed 's|^\./||; s|/|\\|g; s|.*|    Delete "$INSTDIR\\&"|') \
    >"$work/files.nsh"
(cd "$dist" && find . -mindepth 1 -type d | LC_ALL=C sort -r | sed 's|^\./||; s|/|\\|g; s|.*|    RMDir "$INSTDIR\\&"|') \
    >"$work/folders.nsh"
# The files' own sizes, which the file system's blocks would vary.
size_kb=$(du -sk --apparent-size "$dist" | cut -f1)

output=$build/dist/scrivlet-configurator-$version-setup.exe
makensis -V2 -DVERSION="$version" -DSOURCE="$dist" -DICON="$work/scrivlet-configurator.ico" \
    -DFILES="$work/files.nsh" -DFOLDERS="$work/folders.nsh" -DSIZE_KB="$size_kb" \
    -DOUTFILE="$output" packaging/windows/scrivlet-configurator.nsi >&2
echo "$output"
