#!/bin/sh
# build.sh [target...]: installs what is missing (scripts/setup.sh), then
# configures and builds into build/ (or $OSTVANE_BUILD): the targets named,
# or everything. It says where it builds, the log's path and a line for
# each program linked; the whole output goes to <build>/build.log, which
# only the build that holds the build tree writes (one build at a time per
# build tree: a second one says whom it waits for, then waits, then writes
# the log of its own build). A failing build ends with the log's last
# lines, an interrupted one says so; the exit status is 0, 1 for a failed
# build, or 129, 130, 143 for SIGHUP, SIGINT, SIGTERM.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${OSTVANE_BUILD:-$root/build}
log=$build/build.log

mkdir -p "$build"
# shellcheck source=scripts/run-lock.sh
. "$root/scripts/run-lock.sh"
run_lock 7 "$build" build
echo "building into $build (log: $log)"
trap 'trap "" INT TERM HUP; echo "build: interrupted; its log so far: $log" >&2; exit 130' INT
trap 'trap "" INT TERM HUP; echo "build: terminated; its log so far: $log" >&2; exit 143' TERM
trap 'exit 129' HUP

steps() {
    "$root/scripts/setup.sh" || return
    if [ ! -f "$build/CMakeCache.txt" ]; then
        cmake -S "$root" -B "$build" \
            -DCMAKE_TOOLCHAIN_FILE="$root/cmake/i686-w64-mingw32.cmake" \
            -DCMAKE_BUILD_TYPE=RelWithDebInfo || return
    fi
    cmake --build "$build" -j "$(nproc)" ${1:+--target "$@"}
}

# The whole output into the log, the lines worth saying onto ours; the
# build's exit status comes back on descriptor 4.
exec 3>&1
status=$(
    {
        {
            echo "build.sh ${*:-(everything)}: pid $$, $(date '+%Y-%m-%d %H:%M:%S')"
            result=0
            steps "$@" 2>&1 || result=$?
            echo "build.sh: exit status $result"
            echo "$result" >&4
        } | tee "$log" |
            grep --line-buffered -E '^(setup:|\[ *[0-9]+%\] Linking)' >&3
    } 4>&1
) || true
exec 3>&-
if [ "$status" != 0 ]; then
    tail -n 40 "$log" >&2
    echo "build: the build failed (the whole log: $log)" >&2
    exit 1
fi
rm -f "$build/build.pid"
