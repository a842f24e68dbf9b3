#!/bin/sh
# Pictures of the notice for the README: every shipped scenario run
# headless through demo.sh, one docs/pictures/<scenario>.png each; what
# each run printed lands in build/pictures/<scenario>.txt.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${OSTVANE_BUILD:-$root/build}

mkdir -p "$root/docs/pictures" "$build/pictures"
for source in "$root"/host/scenarios/*.ini; do
    name=$(basename "$source" .ini)
    log="$build/pictures/$name.txt"
    # Headless whatever the terminal has: the null driver draws the same
    # picture every time.
    if ! DISPLAY= "$root/scripts/demo.sh" --scenario "$name" \
            --picture "$root/docs/pictures/$name.png" >"$log" 2>&1; then
        cat "$log"
        exit 1
    fi
    echo "docs/pictures/$name.png"
done
