#!/bin/sh
# The whole test suite: installs what is missing, builds from nothing
# (or incrementally), then runs every test executable under Wine, as many
# at once as there are processors (each in a run folder and prefix of its
# own; see tests/CMakeLists.txt). Arguments go to ctest (-j1 runs them one
# by one). One run of the suite at a time per build tree: a second one
# waits. Interrupted, it stops every Wine process of its runs and removes
# their folders.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${OSTVANE_BUILD:-$root/build}
. "$root/scripts/wine-env.sh"
RUN_SCRIPTS=$root/scripts
. "$root/scripts/run-folder.sh"

mkdir -p "$build"
exec 8>>"$build/test.lock"
if ! flock -n 8; then
    echo "waiting for the other run (pid $(cat "$build/test.pid" 2>/dev/null || echo unknown))"
    flock 8
fi
echo $$ >"$build/test.pid"

ctest_pid=""
parent_of() {
    # The fourth field of /proc/<pid>/stat, after the name in parentheses.
    sed 's/.*) [A-Za-z] \([0-9]*\).*/\1/' "/proc/$1/stat" 2>/dev/null
}

# Each test's run (scripts/wine-run.sh, ctest's child) removes its folder
# and stops its wineserver when it ends or is signalled; a Ctrl-C reaches
# them all. For any other end they are told here, then what is left of runs
# that are gone is swept.
cleanup() {
    trap '' INT TERM HUP
    if [ -n "$ctest_pid" ]; then
        stopped=""
        for dir in "$build"/runs/*-*.*; do
            [ -d "$dir" ] || continue
            pid=${dir##*/}; pid=${pid#*-}; pid=${pid%%.*}
            if [ "$(parent_of "$pid")" = "$ctest_pid" ]; then
                kill -TERM "$pid" 2>/dev/null && stopped="$stopped $pid"
            fi
        done
        kill -TERM "$ctest_pid" 2>/dev/null || true
        for pid in $stopped; do
            while kill -0 "$pid" 2>/dev/null; do sleep 0.1; done
        done
        run_sweep "$build"
    fi
    rm -f "$build/test.pid"
}
trap cleanup EXIT
trap 'echo "interrupted: stopping the tests" >&2; exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

"$root/scripts/build.sh"
cd "$build"
# In the background, so that a signal reaches the trap at once.
ctest --output-on-failure -j "$(nproc)" "$@" &
ctest_pid=$!
status=0
wait "$ctest_pid" || status=$?
ctest_pid=""
exit $status
