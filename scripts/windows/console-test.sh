#!/usr/bin/env bash
# Runs saved configurations without the window under Wine, from a batch file
# in cmd as a script or a scheduled task does: the Scrivlet's output and the
# run's status reach the console, and the exit status reaches %ERRORLEVEL%.
set -euo pipefail
cd "$(dirname "$0")/../.."
project=$(pwd)
build=${SCRIVLET_WINDOWS_BUILD:-$project/build-windows}
export WINEPREFIX=$build/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
dist=$build/dist/scrivlet-configurator-windows
work=$build/console-test
rm -rf "$work"
mkdir -p "$work/output"

# Wine's drive Z: is the root folder.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }
configuration() {
    printf '"C:\\Tools\\Scrivlet.exe" --i="%s" --o="%s" --project="Shop" --v=1 \r\n' \
        "$(windows_path "$1")" "$(windows_path "$work/output")" >"$work/$2"
}
configuration "$project/tests/data/site" shop.bat
configuration "$work/missing" refused.bat

# Typed without its extension, the name finds the console program first.
run() {
    printf '@"%s" --run %s\r\n@echo status %%ERRORLEVEL%%\r\n' \
        "$(windows_path "$dist/scrivlet-configurator")" "$1" >"$work/run.cmd"
    # cmd ends with the run's status, which the lines it printed tell.
    (cd "$work" && /usr/lib/wine/wine64 cmd /c run.cmd 2>&1 | tr -d '\r') || true
}
failed=0
expect() {
    if grep -q "$1" <<<"$2"; then
        echo "PASS: $1"
    else
        echo "FAIL: $1"
        failed=1
    fi
}
out=$(run shop.bat)
echo "$out"
expect '^Scrivlet 8.2 (reference version)$' "$out"
expect '^Documentation Process Completed?: Yes$' "$out"
expect '^status 0$' "$out"
out=$(run refused.bat)
echo "$out"
expect '^scrivlet-configurator: The Input Folder .* cannot be found, so the Scrivlet will not be run$' "$out"
expect '^status 65$' "$out"
exit "$failed"
