#!/bin/sh
# The whole test suite: installs what is missing, builds from nothing
# (or incrementally), then runs every test executable under Wine, as many
# at once as there are processors, each in a run folder and prefix of its
# own (see tests/CMakeLists.txt). One run of the suite at a time per build
# tree: a second one waits. Interrupted, its tests stop their runs and
# remove their folders.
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
deep for the tests' Windows paths, 2 for a wrong argument.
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
. "$root/scripts/run-folder.sh"
# The longest path a test makes: a file in its prefix's temporary folder,
# named by its Unix path.
run_depth_check "$build" "runs/host_instruments_tests-$$.XXXXXX/prefix/dosdevices/c:/users/root/Temp/ostvane-$$-99/tool-fails.ini" || exit 1

mkdir -p "$build"
. "$root/scripts/run-lock.sh"
run_lock 8 "$build" test

# ctest and every test's run (scripts/wine-run.sh, the script tests) are
# one process group, of their own: interrupted, the script signals it, each
# run stops its Wine processes and removes its folder, the group is waited
# for until the last of them has, and what runs killed outright left is
# swept.
ctest_pid=""
cleanup() {
    trap '' INT TERM HUP
    if [ -n "$ctest_pid" ]; then
        kill -TERM "-$ctest_pid" 2>/dev/null || true
        while kill -0 "-$ctest_pid" 2>/dev/null; do sleep 0.1; done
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
setsid ctest --output-on-failure -j "$jobs" "$@" 8>&- &
ctest_pid=$!
status=0
wait "$ctest_pid" || status=$?
ctest_pid=""
exit $status
