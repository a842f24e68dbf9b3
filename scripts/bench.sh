#!/bin/sh
# docs/benchmarks.md, written from what the benchmarks print: builds
# (installing what is missing), runs each benchmark of bench/ under Wine in
# a run of its own (scripts/wine-run.sh), each printing its section, and
# times the test suite at once and one by one (scripts/test.sh). The page
# is replaced only when every run succeeded. One run at a time per build
# tree; a second one waits.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${OSTVANE_BUILD:-$root/build}
page=$root/docs/benchmarks.md
benches="button_bench notes_list_bench notice_show_bench scenario_read_bench"

if [ $# != 0 ]; then
    echo "usage: scripts/bench.sh (no arguments; it writes docs/benchmarks.md)" >&2
    exit 2
fi

"$root/scripts/build.sh"
. "$root/scripts/run-lock.sh"
run_lock 6 "$build" bench

work=$(mktemp -d "$build/bench.XXXXXX")
staged=$page.new.$$
cleanup() {
    rm -rf "$work"
    rm -f "$staged" "$build/bench.pid"
}
trap cleanup EXIT
trap 'echo "bench: interrupted; the page is left as it was" >&2; exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

for bench in $benches; do
    echo "bench: $bench" >&2
    if ! "$root/scripts/wine-run.sh" "$build/bin/$bench.exe" >"$work/$bench.out"; then
        echo "bench: $bench failed; the page is left as it was" >&2
        exit 1
    fi
    tr -d '\r' <"$work/$bench.out" >"$work/$bench.md"
done

# The suite's wall time (ctest's own figure) and, at once, its longest tests.
suite() {   # <output file> [ctest arguments]
    out=$1
    shift
    if ! "$root/scripts/test.sh" "$@" >"$out"; then
        cat "$out" >&2
        echo "bench: the test suite failed; the page is left as it was" >&2
        exit 1
    fi
    seconds=$(sed -n 's/^Total Test time (real) = *\([0-9.]*\) sec$/\1/p' "$out")
    if [ -z "$seconds" ]; then
        echo "bench: ctest did not say how long the suite took" >&2
        exit 1
    fi
    echo "$seconds"
}
echo "bench: the test suite at once, then one by one" >&2
at_once=$(suite "$work/at-once.txt")
one_by_one=$(suite "$work/one-by-one.txt" -j1)
{
    echo "## The test suite"
    echo
    echo "\`./scripts/test.sh\`: every test under Wine, the build already done, at once"
    echo "(\`ctest -j $(nproc)\`) and one by one (\`-j1\`); wall time as ctest counts it."
    echo
    echo "Measured $(date -u '+%Y-%m-%d %H:%M') UTC on $(lscpu | sed -n 's/^Model name: *//p')," \
        "$(nproc) processors, $(wine --version)."
    echo
    echo "| | wall time |"
    echo "|---|---|"
    echo "| one by one (\`-j1\`) | $one_by_one s |"
    echo "| at once (\`-j $(nproc)\`) | $at_once s |"
    awk -v a="$at_once" -v b="$one_by_one" 'BEGIN {
        printf "| **at once / one by one** (goal: at most 0.5) | **%.2f** |\n", a / b }'
    echo
    echo "The longest tests at once, against the wall time (goal: each at most about a third):"
    echo
    echo "| test | seconds | share of the wall time |"
    echo "|---|---|---|"
    awk -v wall="$at_once" '/ Test +#[0-9]+: / {
        for (i = 1; i < NF; i++) if ($i ~ /^#[0-9]+:$/) name = $(i + 1)
        printf "%s %s\n", $(NF - 1), name }' "$work/at-once.txt" |
        sort -rn | head -n 5 |
        awk -v wall="$at_once" '{ printf "| %s | %.1f | %.2f |\n", $2, $1, $1 / wall }'
    echo
} >"$work/suite.md"

{
    echo "# Benchmarks"
    echo
    echo "Written by \`./scripts/bench.sh\` from what the benchmarks of \`bench/\` print, each"
    echo "run under 32-bit Wine in a run of its own, and from the test suite's own timing; to"
    echo "change the page, change a benchmark and run the script. The machine is shared and"
    echo "noisy, so every figure that matters is a ratio to a reference measured in the same"
    echo "run (in bold, with its goal where it has one)."
    echo
    for bench in $benches; do
        cat "$work/$bench.md"
    done
    cat "$work/suite.md"
} >"$work/benchmarks.md"
# Blank lines only between lines (none at the end); the page replaced in
# one step.
awk 'NF { while (blank > 0) { print ""; blank-- } print; next } { blank++ }' \
    "$work/benchmarks.md" >"$staged"
mv "$staged" "$page"
echo "bench: wrote $page" >&2
