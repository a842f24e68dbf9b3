#!/bin/sh
# docs/benchmarks.md, written from what the benchmarks print: builds
# (installing what is missing), runs each benchmark of bench/ under Wine in
# a run of its own (scripts/wine-run.sh), on one processor as each test's
# run is (a round trip to the run's wineserver that wakes another processor
# costs several times one that stays), and times the test
# suite at once (scripts/test.sh). Each benchmark prints its section; its
# "path-row:" lines (a path, the module, the platform's cheapest way to the
# same result, the ratio, the goal) form the table that leads the page, and
# its "path-rest:" lines say where the rest of a path's time goes. The page
# is replaced only when every run succeeded. One run at a time per build
# tree; a second one waits.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${OSTVANE_BUILD:-$root/build}
page=$root/docs/benchmarks.md
# In the order of the page's first table.
benches="path_bench notes_list_bench button_bench first_show_bench scenario_read_bench"

if [ $# != 0 ]; then
    echo "usage: scripts/bench.sh (no arguments; it writes docs/benchmarks.md)" >&2
    exit 2
fi
started=$(date +%s)

"$root/scripts/build.sh"
# shellcheck source=scripts/run-lock.sh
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

# Each benchmark's run keeps to one processor, as each test's run does
# (scripts/run-folder.sh): the one of those this shell may use that was the
# most idle over the half second before it starts, since the machine is
# shared. Without taskset or /proc/stat the run stays where it was.
idlest_processor() {
    command -v taskset >/dev/null 2>&1 && [ -r /proc/stat ] || return 0
    allowed=$(taskset -pc $$ 2>/dev/null) || return 0
    allowed=$(printf '%s\n' "${allowed##*: }" | tr ',' '\n' |
        while IFS=- read -r low high; do seq "$low" "${high:-$low}"; done | tr '\n' ' ')
    before=$(grep '^cpu[0-9]' /proc/stat)
    sleep 0.5
    after=$(grep '^cpu[0-9]' /proc/stat)
    # Idle and waiting time gained by each processor (fields 5 and 6).
    printf '%s\n%s\n' "$before" "$after" | awk -v allowed="$allowed" '
        BEGIN { n = split(allowed, list, " "); for (i = 1; i <= n; i++) ok[list[i]] = 1 }
        { cpu = substr($1, 4); if (!(cpu in ok)) next
          idle = $5 + $6
          if (cpu in first) { gain = idle - first[cpu]; if (best == "" || gain > most) { best = cpu; most = gain } }
          else first[cpu] = idle }
        END { if (best != "") print best }'
}
on_one_processor() {
    processor=$(idlest_processor)
    if [ -n "$processor" ]; then
        taskset -c "$processor" "$@"
    else
        "$@"
    fi
}

: >"$work/rows.md"
: >"$work/rest.md"
for bench in $benches; do
    echo "bench: $bench" >&2
    if ! on_one_processor "$root/scripts/wine-run.sh" "$build/bin/$bench.exe" >"$work/$bench.out"; then
        echo "bench: $bench failed; the page is left as it was" >&2
        exit 1
    fi
    tr -d '\r' <"$work/$bench.out" >"$work/$bench.txt"
    sed -n 's/^path-row: //p' "$work/$bench.txt" >>"$work/rows.md"
    sed -n 's/^path-rest: /- /p' "$work/$bench.txt" >>"$work/rest.md"
    grep -v -e '^path-row: ' -e '^path-rest: ' "$work/$bench.txt" >"$work/$bench.md" || true
done

# The suite's wall time at once (ctest's own figure), against the tests'
# own times added up, and its longest tests.
echo "bench: the test suite" >&2
if ! "$root/scripts/test.sh" >"$work/suite.txt"; then
    cat "$work/suite.txt" >&2
    echo "bench: the test suite failed; the page is left as it was" >&2
    exit 1
fi
wall=$(sed -n 's/^Total Test time (real) = *\([0-9.]*\) sec$/\1/p' "$work/suite.txt")
if [ -z "$wall" ]; then
    echo "bench: ctest did not say how long the suite took" >&2
    exit 1
fi
awk '/ Test +#[0-9]+: / {
    for (i = 1; i < NF; i++) if ($i ~ /^#[0-9]+:$/) name = $(i + 1)
    printf "%s %s\n", $(NF - 1), name }' "$work/suite.txt" | sort -rn >"$work/tests.txt"
{
    echo "## The test suite"
    echo
    echo "\`./scripts/test.sh\`: every test, the build already done (the linters among them,"
    echo "the rest under Wine), at once (\`ctest -j $(nproc)\`), each test's run on a"
    echo "processor of its own; wall time as"
    echo "ctest counts it, against the tests' own times added up (what one after the other"
    echo "would take, near enough: each test keeps to its processor)."
    echo
    echo "Measured $(date -u '+%Y-%m-%d %H:%M') UTC on $(lscpu | sed -n 's/^Model name: *//p')," \
        "$(nproc) processors, $(wine --version)."
    echo
    awk -v wall="$wall" -v jobs="$(nproc)" '{ sum += $1; n++ } END {
        printf "| | seconds |\n|---|---|\n"
        printf "| the %d tests'"'"' own times, added up | %.1f |\n", n, sum
        printf "| at once (`-j %s`), the wall time | %.1f |\n", jobs, wall
        r = wall / sum
        printf "| **at once / added up** (goal: at most 0.5) | **%.2f**: %s |\n", r,
            r <= 0.5 ? "met" : "**not met**" }' "$work/tests.txt"
    echo
    echo "The longest tests, against the wall time at once (goal: each at most about a"
    echo "third of it; the longest test is also the least the wall time can be, so the goal"
    echo "holds only while no one test takes most of the run):"
    echo
    echo "| test | seconds | share of the wall time | goal |"
    echo "|---|---|---|---|"
    head -n 5 "$work/tests.txt" | awk -v wall="$wall" '{
        share = $1 / wall
        printf "| %s | %.1f | %.2f | %s |\n", $2, $1, share,
            share <= 0.34 ? "met" : "**not met**" }'
    echo
} >"$work/suite.md"

elapsed=$(($(date +%s) - started))
{
    echo "# Benchmarks"
    echo
    echo "Written by \`./scripts/bench.sh\` from what the benchmarks of \`bench/\` print, each"
    echo "run under 32-bit Wine in a run of its own and on one processor (the idlest when it"
    echo "starts), and from the test suite's own timing; to change the page, change a benchmark"
    echo "and run the script (it took ${elapsed} s for this page, the build already done). The machine is shared and"
    echo "noisy, so every figure that matters is a ratio to a reference measured in the same"
    echo "run: the platform's cheapest way to the same visible result."
    echo
    echo "## Each path against the platform"
    echo
    echo "Milliseconds, median (min); the ratio of the medians in bold (of the mins in"
    echo "brackets). A path at its limit that is slowed by a fifth fails its goal."
    echo
    echo "| path | module | limit: the platform's cheapest way to the same result | ratio | goal |"
    echo "|---|---|---|---|---|"
    cat "$work/rows.md"
    echo
    echo "Where the rest goes:"
    echo
    cat "$work/rest.md"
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
echo "bench: wrote $page in ${elapsed} s" >&2
