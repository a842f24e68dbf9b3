#!/bin/sh
# The whole test suite: installs what is missing (the linters that run as
# tests among it: scripts/setup.sh tests), builds from nothing
# (or incrementally; scripts/build.sh says a line for each program linked
# and where the whole log is), then runs every test executable under Wine,
# as many at once as there are processors, each in a run folder and prefix
# of its own (see tests/CMakeLists.txt). One run of the suite at a time per
# build tree: a second one waits. Interrupted, its tests stop their runs and
# remove their folders. A selection that leaves no test to run is an error.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${OSTVANE_BUILD:-$root/build}

usage() {
    cat <<EOF
usage: ./scripts/test.sh [-R <regex>] [-E <regex>] [-j <n>]
  -R <regex>  run only the tests whose names match (ctest's -R)
  -E <regex>  leave out the tests whose names match (ctest's -E)
  -j <n>      at most n tests at once (default: $(nproc), the processors)
The exit status is ctest's (0: every test passed); 1 for a build folder too
deep for the tests' Windows paths or a failed build, 2 for a wrong argument
or a selection that leaves no test to run.
EOF
}

usage_error() {
    printf 'test: %s\n' "$*" >&2
    usage >&2
    exit 2
}

jobs=$(nproc)
count=$#
while [ "$count" -gt 0 ]; do
    arg=$1
    shift
    count=$((count - 1))
    case "$arg" in
        -h|--help) usage; exit 0 ;;
        -R|-E|-j)
            [ "$count" -gt 0 ] || usage_error "$arg needs a value"
            value=$1
            shift
            count=$((count - 1)) ;;
        -R?*|-E?*|-j?*) value=${arg#-?}; arg=${arg%"$value"} ;;
        *) usage_error "unknown argument \"$arg\"" ;;
    esac
    case "$arg" in
        -j) jobs=$value ;;
        *) set -- "$@" "$arg" "$value" ;;
    esac
done
case "$jobs" in
    ''|*[!0-9]*|0) usage_error "-j needs a number of tests above 0, not \"$jobs\"" ;;
esac

RUN_SCRIPTS=$root/scripts
# shellcheck source=scripts/run-folder.sh
. "$root/scripts/run-folder.sh"
# The longest path a test makes: a file in its prefix's temporary folder,
# named by its Unix path.
run_depth_check "$build" "runs/host_instruments_tests-$$.XXXXXX/prefix/dosdevices/c:/users/root/Temp/ostvane-$$-99/tool-fails.ini" || exit 1

# A -R or -E that leaves no test: said at once when the build tree lists
# its tests already (a tree that is not configured yet is asked after its
# build), with what to give instead.
selected() {   # the number of tests that the selection leaves
    (cd "$build" && ctest -N "$@" 2>/dev/null) | sed -n 's/^Total Tests: *\([0-9]*\)$/\1/p'
}
no_test_selected() {
    what=$(printf ' %s' "$@")
    printf 'test: no test is left by%s: give -R a part of a test'\''s name (-R notice, -R script_options); all of them: cd %s && ctest -N\n' "$what" "$build" >&2
    exit 2
}
if [ $# != 0 ] && [ -f "$build/CTestTestfile.cmake" ] && [ "$(selected "$@")" = 0 ]; then
    no_test_selected "$@"
fi

mkdir -p "$build"
# shellcheck source=scripts/run-lock.sh
. "$root/scripts/run-lock.sh"
run_lock 8 "$build" test

# ctest and every test's run (scripts/wine-run.sh, the script tests) are
# one process group, of their own: interrupted, the script signals it, each
# run stops its Wine processes and removes its folder, the group is waited
# for until the last of them has, and what runs killed outright left is
# swept.
ctest_pid=""
ctest_before=""
cleanup() {
    trap '' INT TERM HUP
    # ctest is there as soon as $! says so, kept in ctest_pid or not yet.
    if [ -n "$ctest_before" ] && [ "${!:-none}" != "$ctest_before" ]; then
        ctest_pid=$!
    fi
    if [ -n "$ctest_pid" ]; then
        kill -TERM "-$ctest_pid" "$ctest_pid" 2>/dev/null || true
        while kill -0 "-$ctest_pid" 2>/dev/null; do sleep 0.1; done
        wait "$ctest_pid" 2>/dev/null || true
        run_sweep "$build"
    fi
    rm -f "$build/test.pid"
}
# Said once the tests are stopped; during the build, scripts/build.sh says
# it. A signal during the cleanup from the EXIT trap has the cleanup done
# whole before the exit.
stopped() {   # <exit status> [<what happened>]
    trap '' INT TERM HUP
    tests=$ctest_pid$ctest_before
    cleanup
    if [ -n "$tests" ] && [ -n "${2:-}" ]; then
        echo "test: $2: the tests were stopped and their runs removed" >&2
    elif [ -n "${2:-}" ]; then
        echo "test: $2 before the tests ran" >&2
    fi
    trap - EXIT
    exit "$1"
}
trap cleanup EXIT
trap 'stopped 130 interrupted' INT
trap 'stopped 143 terminated' TERM
trap 'stopped 129' HUP

status=0
{ "$root/scripts/setup.sh" tests && "$root/scripts/build.sh"; } || status=$?
case $status in
    0) ;;
    129|130|143) stopped "$status" ;;
    *) exit 1 ;;
esac
[ $# = 0 ] || [ "$(selected "$@")" != 0 ] || no_test_selected "$@"
# Nothing keeps the tool's files beside the test host from one run to the
# next: a run that was killed may have left its answer there.
rm -f "$build/bin/Brenmoor.ini" "$build/bin/Brenmoor.log"
cd "$build"
ctest_before=${!:-none}
setsid ctest --output-on-failure -j "$jobs" "$@" 8>&- &
ctest_pid=$!
ctest_before=""
status=0
wait "$ctest_pid" || status=$?
ctest_pid=""
exit $status
