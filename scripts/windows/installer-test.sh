#!/usr/bin/env bash
# Makes the installer (scripts/windows/installer.sh) and tries it under Wine
# as a user would, in a fresh Wine prefix and a virtual X server: goes through
# its pages, lets it start the program, starts the program again from the
# Start menu entry, uninstalls, and checks that nothing of the program stays
# but the user's own files. Pictures of each page go to
# build-windows/installer-pictures.
set -euo pipefail
cd "$(dirname "$0")/../.."
project=$(pwd)

# $SCRIVLET_INSTALLER names one already made.
installer=${SCRIVLET_INSTALLER:-$(scripts/windows/installer.sh | tail -n 1)}
build=${SCRIVLET_WINDOWS_BUILD:-$project/build-windows}
export WINEPREFIX=$build/installer-wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export INSTALLER=$installer PICTURES=$build/installer-pictures
rm -rf "$WINEPREFIX" "$PICTURES"
mkdir -p "$PICTURES"
exec xvfb-run -a -s "-screen 0 1280x800x24" bash -euo pipefail -c '
wine=/usr/lib/wine/wine64
fail() { echo "installer-test: FAILED: $*" >&2; exit 1; }

# The first window whose title is this, waited for.
window() {
    local id
    for _ in $(seq 1 120); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) || true
        [ -n "$id" ] && { echo "$id"; return; }
        sleep 0.5
    done
    for id in $(xdotool search --onlyvisible --name . 2>/dev/null); do
        echo "  a window: $(xdotool getwindowname "$id")" >&2
    done
    fail "no window \"$1\""
}
gone() {
    for _ in $(seq 1 120); do
        xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
        sleep 0.5
    done
    fail "window \"$1\" stays"
}
# Pictures a window once it has drawn itself, then presses a key in it.
picture() { sleep 1.5; import -window "$1" "$PICTURES/$2.png"; }
press() { xdotool windowfocus --sync "$1" 2>/dev/null || true; xdotool key --window "$1" "$2"; }
winepath() { $wine winepath "$@" 2>/dev/null | tr -d "\r"; }
files() { (cd "$WINEPREFIX/drive_c" && find . -path ./windows -prune -o -path "*/Temp" -prune \
           -o -print | sort); }

$wine wineboot --init >/dev/null 2>&1
/usr/lib/wine/wineserver --wait
files >"$PICTURES/before.txt"

start=$(date +%s)
$wine "$INSTALLER" &
setup=$(window "Scrivlet Configurator Setup")
picture "$setup" 1-welcome; press "$setup" Return
picture "$setup" 2-folder; press "$setup" Return
sleep 3
picture "$setup" 3-finish
press "$setup" Return
gone "Scrivlet Configurator Setup"
program=$(window "Scrivlet™ - .* Edition")
picture "$program" 4-started-by-the-installer
$wine taskkill /im scrivlet-configurator.exe >/dev/null 2>&1 || true
gone "Scrivlet™ - .* Edition"

local_data=$(winepath -u "$($wine cmd /c echo %LOCALAPPDATA% 2>/dev/null | tr -d "\r")")
app_data=$(winepath -u "$($wine cmd /c echo %APPDATA% 2>/dev/null | tr -d "\r")")
folder="$local_data/Programs/Scrivlet Configurator"
shortcut="$app_data/Microsoft/Windows/Start Menu/Programs/Scrivlet Configurator.lnk"
[ -f "$folder/scrivlet-configurator.exe" ] || fail "not installed in $folder"
[ -f "$shortcut" ] || fail "no Start menu entry"
key="HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ScrivletConfigurator"
$wine reg query "$key" >"$PICTURES/uninstall-entry.txt" 2>&1 || fail "no uninstall entry"
grep -q "Programs\\\\Scrivlet Configurator" "$PICTURES/uninstall-entry.txt" || fail "uninstall entry"
echo "installer-test: installed in $(( $(date +%s) - start )) s, started, entry and shortcut there"

# The Start menu entry starts the program.
$wine start /unix "$shortcut"
program=$(window "Scrivlet™ - .* Edition")
picture "$program" 5-started-from-the-start-menu
$wine taskkill /im scrivlet-configurator.exe >/dev/null 2>&1 || true
gone "Scrivlet™ - .* Edition"

# The user saves a configuration beside the program: it is theirs, and stays.
printf "x\r\n" >"$folder/mine.bat"
$wine "$folder/uninstall.exe" &
uninstall=$(window "Scrivlet Configurator Uninstall *")
picture "$uninstall" 6-uninstall; press "$uninstall" Return
sleep 3
picture "$uninstall" 7-uninstalled 2>/dev/null || true
xdotool search --onlyvisible --name "^Scrivlet Configurator Uninstall *\$" >/dev/null 2>&1 &&
    press "$uninstall" Return
gone "Scrivlet Configurator Uninstall *"
/usr/lib/wine/wineserver --wait

[ ! -e "$shortcut" ] || fail "the Start menu entry stays"
! $wine reg query "$key" >/dev/null 2>&1 || fail "the uninstall entry stays"
[ "$(ls -A "$folder")" = mine.bat ] || fail "left in $folder: $(ls -A "$folder")"
rm "$folder/mine.bat"
rmdir "$folder"
files >"$PICTURES/after.txt"
left=$(comm -13 "$PICTURES/before.txt" "$PICTURES/after.txt")
echo "installer-test: left after uninstalling, besides the user'"'"'s mine.bat:"
echo "${left:-  nothing}"
! grep -qi "scrivlet configurator" <<<"$left" || fail "the program left files"
echo "installer-test: passed; pictures in $PICTURES"
'
