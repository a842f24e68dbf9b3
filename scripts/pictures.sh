#!/bin/sh
# Pictures of the notice for the README: every shipped scenario run
# through demo.sh (a picture run is headless whatever DISPLAY says), one
# docs/pictures/<scenario>.png each, and the available upgrade at 150 %
# (144 DPI) beside it, docs/pictures/upgrade-available-150.png; what each
# run printed lands in build/pictures/<name>.txt.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${OSTVANE_BUILD:-$root/build}

mkdir -p "$root/docs/pictures" "$build/pictures"
for source in "$root"/host/scenarios/*.ini; do
    name=$(basename "$source" .ini)
    log="$build/pictures/$name.txt"
    # Made again: a run replaces no picture.
    rm -f "$root/docs/pictures/$name.png"
    if ! "$root/scripts/demo.sh" --scenario "$name" \
            --picture "$root/docs/pictures/$name.png" >"$log" 2>&1; then
        cat "$log"
        exit 1
    fi
    echo "docs/pictures/$name.png"
done

name=upgrade-available-150
rm -f "$root/docs/pictures/$name.png"
if ! "$root/scripts/demo.sh" --dpi 144 --scenario upgrade-available \
        --picture "$root/docs/pictures/$name.png" >"$build/pictures/$name.txt" 2>&1; then
    cat "$build/pictures/$name.txt"
    exit 1
fi
echo "docs/pictures/$name.png"
