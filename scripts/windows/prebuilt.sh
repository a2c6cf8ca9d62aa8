# Sourced by build-qt.sh and build-pcre2.sh: takes a ready-made build from a
# folder of archives (the project folder's sibling shared/windows-cache, or
# $SCRIVLET_WINDOWS_ARCHIVES) instead of building it. Each archive,
# NAME.tar.xz, holds the one folder NAME, built in another cache folder.

archives=${SCRIVLET_WINDOWS_ARCHIVES:-$project/../shared/windows-cache}

# The prefix a build was installed at, as its pkg-config files record it.
recorded_prefix() {
    sed -n 's/^prefix=//p' "$1"/lib/pkgconfig/*.pc 2>/dev/null | head -n 1
}

# Whether anything a CMake project reads names the build's own folder. Qt's
# package files find their folder from their own place; only the files for
# building Qt itself keep the path.
names_its_folder() {
    local folder=$1 original=$2
    grep -rlF --exclude-dir=Qt6BuildInternals "$original" "$folder/lib/cmake" \
        "$folder/bin/qt-cmake" >/dev/null 2>&1
}

# Unpacks NAME.tar.xz, if there is one, so that the build ends up at
# $cache/NAME, or at the path it was made at where it cannot move. Prints the
# folder; prints nothing when there is no archive.
unpack_prebuilt() {
    local cache=$1 name=$2
    local archive=$archives/$name.tar.xz
    [ -f "$archive" ] || return 0
    echo "Unpacking $archive" >&2
    local scratch
    mkdir -p "$cache"
    scratch=$(mktemp -d "$cache/.unpack-XXXXXX")
    tar -C "$scratch" -xJf "$archive"
    [ -d "$scratch/$name" ] || { echo "$archive does not hold $name" >&2; rm -rf "$scratch"; return 1; }

    local original target
    original=$(recorded_prefix "$scratch/$name")
    target=$cache/$name
    if [ -n "$original" ] && [ "$original" != "$target" ] && [ -d "$scratch/$name/lib/cmake" ] &&
        names_its_folder "$scratch/$name" "$original"; then
        echo "$name does not work from another folder; unpacking it at $original" >&2
        target=$original
        mkdir -p "$(dirname "$target")"
    fi
    # pkg-config files name their prefix outright.
    if [ -n "$original" ] && [ "$original" != "$target" ]; then
        sed -i "s|^prefix=.*|prefix=$target|" "$scratch/$name"/lib/pkgconfig/*.pc
    fi
    rm -rf "$target"
    mv "$scratch/$name" "$target"
    rm -rf "$scratch"
    # So that the next run finds it where it looks.
    [ "$target" = "$cache/$name" ] || ln -sfn "$target" "$cache/$name"
    echo "$target"
}

# Ends the calling script with the ready build's folder, if there is one; with
# --prebuilt-only and none, ends it with status 2 and says what is missing.
finish_if_ready() {
    local ready=$1 mode=$2 missing=$3
    if [ -n "$ready" ]; then
        echo "$ready"
        exit 0
    fi
    if [ "$mode" = "--prebuilt-only" ]; then
        echo "No $missing for Windows in $cache or $archives" >&2
        exit 2
    fi
}
