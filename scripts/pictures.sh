#!/bin/sh
# The pictures the README shows, drawn again into docs/pictures/: every
# shipped scenario run through demo.sh (a picture run is headless whatever
# DISPLAY says), one docs/pictures/<scenario>.png each, the available
# upgrade at 150 % (144 DPI) beside it, docs/pictures/upgrade-available-150.png,
# and the start button's five looks (button-looks.png, drawn by the
# module's CxButton). What each run printed lands in
# build/pictures/<name>.txt. The suite's readme_tests_Gallery and
# readme_tests_Gallery_dpi144 fail when a picture here no longer matches
# what the demo draws.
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

# The button's looks, by the program that paints them (after the demo's
# runs, which have installed what is missing and made the Wine prefix).
log="$build/pictures/button-looks.txt"
rm -f "$root/docs/pictures/button-looks.png"
if ! { "$root/scripts/build.sh" button_looks_picture &&
       cd "$root" &&
       "$root/scripts/wine-run.sh" "$build/bin/button_looks_picture.exe" \
           'docs\pictures\button-looks.png'; } >"$log" 2>&1; then
    cat "$log"
    exit 1
fi
echo "docs/pictures/button-looks.png"
