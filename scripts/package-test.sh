#!/usr/bin/env bash
# Builds the Debian package and checks what it holds. Run as root, it also
# installs the package, starts the installed program as an ordinary user and
# checks that the program started without an error report; then removes the
# package, checks that it left nothing behind, and removes the user.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --package

build=${SCRIVLET_PACKAGE_BUILD:-build-package}
app_dir=/usr/lib/scrivlet-configurator

fail() {
    echo "package-test: FAILED: $*" >&2
    exit 1
}

rm -f "$build"/scrivlet-configurator_*.deb
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSCRIVLET_BUILD_TESTS=OFF
cmake --build "$build" -j "$(nproc)"
(cd "$build" && cpack -G DEB)
deb=$(realpath "$build"/scrivlet-configurator_*.deb)
echo "package-test: built $deb"

echo "--- dpkg-deb --info"
dpkg-deb --info "$deb"
[ "$(dpkg-deb --field "$deb" Package)" = scrivlet-configurator ] || fail "package name"
depends=$(dpkg-deb --field "$deb" Depends)
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libpcre2-16-0; do
    tr -s ', ' '\n' <<<"$depends" | grep -qxF "$library" || fail "Depends lacks $library: $depends"
done

# Wayland natively; xdg-open for View Output and the help; a terminal for a run.
recommends=$(dpkg-deb --field "$deb" Recommends)
[ "$recommends" = "qt6-wayland, xdg-utils, x-terminal-emulator | xterm" ] ||
    fail "Recommends: $recommends"

echo "--- lintian"
lintian --tag-display-limit 0 --fail-on error,warning "$deb" || fail "lintian"

echo "--- dpkg-deb --contents"
dpkg-deb --contents "$deb"
files=$(dpkg-deb --contents "$deb" | awk '{print $6}')
expected=(
    ".$app_dir/scrivlet-configurator"
    ".$app_dir/Scrivlet.exe"
    ".$app_dir/scrivlet-run"
    ".$app_dir/blue.css"
    ".$app_dir/plain.css"
    ".$app_dir/print.css"
    ./usr/bin/scrivlet-configurator
    ./usr/share/applications/scrivlet-configurator.desktop
    ./usr/share/mime/packages/scrivlet-configurator.xml
    ./usr/share/metainfo/com.example.ScrivletConfigurator.metainfo.xml
)
for size in 16 22 24 32 48 64 128 256; do
    expected+=("./usr/share/icons/hicolor/${size}x${size}/apps/scrivlet-configurator.png")
done
for path in "${expected[@]}"; do
    grep -qxF "$path" <<<"$files" || fail "missing $path"
done
# Nothing else lands in the application folder, the build's GUI.log least of all.
extra=$(grep "^.$app_dir/." <<<"$files" | grep -vxF -f <(printf '%s\n' "${expected[@]}") || true)
[ -z "$extra" ] || fail "unexpected files: $extra"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
dpkg-deb -x "$deb" "$scratch"
launcher=$scratch/usr/bin/scrivlet-configurator
[ -x "$launcher" ] || fail "launcher is not executable"
grep -qF "exec \"$app_dir/scrivlet-configurator\"" "$launcher" || fail "launcher target"
sh -n "$launcher" || fail "launcher syntax"
entry=$scratch/usr/share/applications/scrivlet-configurator.desktop
desktop-file-validate "$entry" || fail "desktop entry does not validate"
appstreamcli validate --no-net \
    "$scratch/usr/share/metainfo/com.example.ScrivletConfigurator.metainfo.xml" ||
    fail "metainfo does not validate"
grep -qx 'Exec=scrivlet-configurator %f' "$entry" || fail "desktop entry Exec"
grep -qx 'Icon=scrivlet-configurator' "$entry" || fail "desktop entry Icon"
for size in 16 32 256; do
    file "$scratch/usr/share/icons/hicolor/${size}x${size}/apps/scrivlet-configurator.png" |
        grep -q "PNG image data, $size x $size" || fail "icon size $size"
done
echo "package-test: layout, launcher and desktop entry are as expected"

if [ "$(id -u)" -ne 0 ]; then
    echo "package-test: not root, so the package is not installed and started"
    exit 0
fi

user=scrivlet-package-test
installed_before=0
dpkg-query -W -f='${Status}' scrivlet-configurator 2>/dev/null | grep -q "install ok installed" &&
    installed_before=1
created_user=0
cleanup() {
    rm -rf "$scratch"
    [ "$installed_before" = 1 ] || apt-get purge -y -qq scrivlet-configurator >/dev/null 2>&1 || true
    [ "$created_user" = 0 ] || userdel --remove "$user" 2>/dev/null || true
}
trap cleanup EXIT
if ! id "$user" >/dev/null 2>&1; then
    useradd --create-home --shell /bin/sh "$user"
    created_user=1
fi
home=$(getent passwd "$user" | cut -d: -f6)
rm -rf "$home/.local/share/scrivlet-configurator"

export DEBIAN_FRONTEND=noninteractive
apt-get install -y -qq "$deb"
[ "$(command -v scrivlet-configurator)" = /usr/bin/scrivlet-configurator ] ||
    fail "launcher not on the search path"

# The program keeps running until its window is closed, so the timeout ends it.
status=0
runuser -u "$user" -- env -i HOME="$home" PATH=/usr/bin:/bin QT_QPA_PLATFORM=offscreen \
    timeout 10 scrivlet-configurator || status=$?
[ "$status" = 124 ] || fail "the program ended by itself with status $status"

log=$home/.local/share/scrivlet-configurator/GUI.log
[ -f "$log" ] || fail "no GUI.log in $home/.local/share/scrivlet-configurator"
[ ! -s "$log" ] || fail "the program reported errors: $(cat "$log")"
[ ! -e "$app_dir/GUI.log" ] || fail "GUI.log was written into $app_dir"
[ "$(stat -c %U "$log")" = "$user" ] || fail "GUI.log does not belong to $user"
echo "package-test: installed program started as $user; empty GUI.log in $log"

# A failed run keeps its terminal open. No terminal window is opened here:
# script gives the helper a terminal of its own, the Scrivlet fails to create
# its output folder, and the key comes only after a pause.
run_folder=$(runuser -u "$user" -- mktemp -d /tmp/scrivlet-run-XXXXXX)
printf '%s\0' "$home" "$app_dir/Scrivlet.exe" --project=Shop --o=/root/out |
    runuser -u "$user" -- tee "$run_folder/arguments" >/dev/null
started=$(date +%s)
status=0
screen=$( (sleep 3; printf x) | runuser -u "$user" -- env -i HOME="$home" PATH=/usr/bin:/bin \
    timeout 30 script -qefc "$app_dir/scrivlet-run $run_folder/arguments" /dev/null) || status=$?
waited=$(($(date +%s) - started))
echo "$screen"
[ "$status" = 1 ] || fail "the helper ended with status $status"
grep -qF "Cannot create the output folder" <<<"$screen" || fail "the Scrivlet's error is not shown"
grep -qF "ended with exit status 1." <<<"$screen" || fail "the exit status is not shown"
[ "$waited" -ge 3 ] || fail "the helper did not wait for a key"
[ ! -e "$run_folder" ] || fail "the helper left $run_folder behind"
echo "package-test: a failed run as $user showed its exit status and waited for a key"

# Removal takes every folder the package made, with no warning about one that
# is not empty; the user's data folder stays theirs.
if [ "$installed_before" = 0 ]; then
    removal=$(apt-get purge -y scrivlet-configurator 2>&1) || fail "removal: $removal"
    ! grep -qi warning <<<"$removal" || fail "removal warns: $(grep -i warning <<<"$removal")"
    [ ! -e "$app_dir" ] || fail "removal left $app_dir: $(find "$app_dir")"
    while read -r path; do
        [ ! -e "${path#.}" ] || fail "removal left ${path#.}"
    done < <(grep -v '/$' <<<"$files")
    [ -f "$log" ] || fail "removal took the user's GUI.log"
    echo "package-test: removal left nothing of the package behind"
fi
echo "package-test: passed"
