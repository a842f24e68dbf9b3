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
. "$root/scripts/run-lock.sh"
run_lock 8 "$build" test

ctest_pid=""
# Alive and not merely waiting to be reaped.
running() {
    state=$(sed 's/.*) \([A-Za-z]\).*/\1/' "/proc/$1/stat" 2>/dev/null) || return 1
    [ -n "$state" ] && [ "$state" != Z ]
}
parent_of() {
    # The fourth field of /proc/<pid>/stat, after the name in parentheses.
    sed 's/.*) [A-Za-z] \([0-9]*\).*/\1/' "/proc/$1/stat" 2>/dev/null
}

# Each test's run (scripts/wine-run.sh, or runs_test.sh: ctest's children)
# stops its Wine processes and removes its folder when it ends or is
# signalled; a Ctrl-C reaches them all. For any other end they are told
# here, and waited for before ctest goes; then what is left of runs that are
# gone is swept.
cleanup() {
    trap '' INT TERM HUP
    if [ -n "$ctest_pid" ]; then
        # Held still, ctest starts no test while its running ones stop.
        kill -STOP "$ctest_pid" 2>/dev/null || true
        children=""
        for stat in /proc/[0-9]*/stat; do
            pid=${stat#/proc/}; pid=${pid%/stat}
            [ "$(parent_of "$pid")" = "$ctest_pid" ] && children="$children $pid"
        done
        for pid in $children; do
            kill -TERM "$pid" 2>/dev/null || true
        done
        for pid in $children; do
            while running "$pid"; do sleep 0.1; done
        done
        kill -TERM "$ctest_pid" 2>/dev/null || true
        kill -CONT "$ctest_pid" 2>/dev/null || true
        wait "$ctest_pid" 2>/dev/null || true
        run_sweep "$build"
    fi
    rm -f "$build/test.pid"
}
trap cleanup EXIT
trap 'echo "interrupted: stopping the tests" >&2; exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

"$root/scripts/build.sh"
# Nothing keeps the tool's files beside the test host from one run to the
# next: a run that was killed may have left its answer there.
rm -f "$build/bin/Brenmoor.ini" "$build/bin/Brenmoor.log"
cd "$build"
# In the background, so that a signal reaches the trap at once.
ctest --output-on-failure -j "$(nproc)" "$@" &
ctest_pid=$!
status=0
wait "$ctest_pid" || status=$?
ctest_pid=""
exit $status
