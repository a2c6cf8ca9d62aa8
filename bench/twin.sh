#!/usr/bin/env bash
# A run without the window, as a script or CI job starts it (the console
# program, which the installed launcher starts for these options), beside its
# references, in one run: `--check` on a 2 KB configuration file beside a bare
# Qt console program that reads the same file (at most 1.5 times its time),
# and `--run` on three sites of some 800 files each beside starting the
# reference Scrivlet directly with the same arguments (at most 1.1 times). RUNS sets the runs of each command (31); the
# commands take turns, so that a change in the machine's load weighs on both.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --bench
runs=${RUNS:-31}

cmake -S . -B build-bench -G Ninja -DSCRIVLET_BUILD_TESTS=OFF -DSCRIVLET_BUILD_BENCH=ON \
    -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-bench --target scrivlet-configurator-console scrivlet-reference bare-read
app=$PWD/build-bench/app
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A project of three sites and six databases, about 2 KB, as the window saves it.
for site in shop intranet stats; do
    for section in $(seq 120); do
        mkdir -p "$work/$site/section$section"
        cp -r tests/data/site/. "$work/$site/section$section/"
    done
done
mkdir -p "$work/output"
databases="" types="" dsns=""
for name in Orders Customers Catalogue Stock Reports Audit; do
    databases+="${databases:+|}$name"
    types+="${types:+|}SQL"
    dsns+="${dsns:+|}Provider=SQLOLEDB.1;Persist Security Info=False;Initial Catalog=$name;Data Source=db-$name.example.com;Application Name=Shop documentation;Workstation ID=BUILD-SERVER-01;Packet Size=4096"
done
file=$work/shop.bat
printf '@echo off\r\nrem Nightly documentation of the shop sites: the public shop, the intranet and\r\nrem the statistics pages, with the six databases behind them. Saved by the\r\nrem configurator; run by the scheduler on the build server every night.\r\n"%s\\Scrivlet.exe" --i="%s|%s|%s" --o="%s" --project="Shop" --webroot="%s" --db="%s" --databasetypes="%s" --dsn="%s" --musthave="\\.asa$|\\.asp$|\\.inc$|\\.cls$|\\.js$|\\.css$" --mustnothave="_ScriptLibrary|_vti|postinfo|DataEnvironment.asa" --useincludes=1 --gsp=1 --defaultlanguage="VBScript" --cs=1 --l=1 --c=0 --h=1 --displaydescriptions=1 --v=0 --hh=0 --txt=1 --e=1 \r\n' \
    "$app" "$work/shop" "$work/intranet" "$work/stats" "$work/output" "$work/shop" \
    "$databases" "$types" "$dsns" >"$file"
echo "configuration file: $(wc -c <"$file") bytes"

# The Scrivlet's own arguments, as the run starts it: the printed line's words
# after the program, each without its quotes.
line=$("$app/scrivlet-configurator-console" --print "$file")
mapfile -t arguments < <(printf '%s' "${line#*\" }" |
    perl -ne 'while (/(--\w+=)(?:"([^"]*)"|(\S+))/g) { print $1, defined $2 ? $2 : $3, "\n" }')

now() { date +%s%N; }
# Runs the two commands in turn and prints the medians and the median of the ratios.
compare() {
    local title=$1 goal=$2 a=() b=() ratios=() start middle end
    shift 2
    local split
    for ((i = 0; i < $#; i++)); do
        [ "${!i:-}" = "--" ] && split=$i
    done
    local first=("${@:1:$((split - 1))}") second=("${@:$((split + 1))}")
    "${first[@]}" >/dev/null 2>&1 || true
    "${second[@]}" >/dev/null 2>&1 || true
    for ((run = 0; run < runs; run++)); do
        start=$(now)
        "${first[@]}" >/dev/null 2>&1 || true
        middle=$(now)
        "${second[@]}" >/dev/null 2>&1 || true
        end=$(now)
        a+=($(((middle - start) / 1000)))
        b+=($(((end - middle) / 1000)))
        ratios+=("$(awk -v x=$((middle - start)) -v y=$((end - middle)) 'BEGIN { printf "%.4f", x / y }')")
    done
    median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
    printf 'RESULT %s: median %.1f ms against %.1f ms, ratio median %.2f (at most %s)\n' "$title" \
        "$(awk -v t="$(median "${a[@]}")" 'BEGIN { print t / 1000 }')" \
        "$(awk -v t="$(median "${b[@]}")" 'BEGIN { print t / 1000 }')" \
        "$(median "${ratios[@]}")" "$goal"
}

compare "--check beside reading the file" 1.5 \
    "$app/scrivlet-configurator-console" --check "$file" -- "$PWD/build-bench/bench/bare-read" "$file"
compare "--run beside the Scrivlet alone" 1.1 \
    "$app/scrivlet-configurator-console" --run "$file" -- "$app/Scrivlet.exe" "${arguments[@]}"
