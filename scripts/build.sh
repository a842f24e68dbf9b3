#!/bin/sh
# build.sh [target...]: installs what is missing (scripts/setup.sh), then
# configures and builds into build/ (or $OSTVANE_BUILD): the targets named,
# or everything. It says where it builds, the log's path and a line for
# each program linked; the whole output goes to <build>/build.log, which
# only the build that holds the build tree writes (one build at a time per
# build tree: a second one says whom it waits for, then waits, then writes
# the log of its own build). A failing build ends with the log's last
# lines; an interrupted one stops every process of the build before it
# says so. The exit status is 0, 1 for a failed build, or 129, 130, 143
# for SIGHUP, SIGINT, SIGTERM.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${OSTVANE_BUILD:-$root/build}
log=$build/build.log

mkdir -p "$build"
# While it waits for the build tree, a signal ends it once the wait is over.
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP
# shellcheck source=scripts/run-lock.sh
. "$root/scripts/run-lock.sh"
run_lock 7 "$build" build
echo "building into $build (log: $log)"

# The build runs in a process group of its own, so that a signal ends all
# of it (make, the compilers) before this script ends; $! is the build's
# as soon as it exists, before the line that keeps it runs.
builder=""
builder_before=""
stop() {   # <exit status> [<what happened>]
    trap '' INT TERM HUP
    if [ -n "$builder_before" ] && [ "${!:-none}" != "$builder_before" ]; then
        builder=$!
    fi
    if [ -n "$builder" ]; then
        kill -TERM "-$builder" "$builder" 2>/dev/null || true
        while kill -0 "-$builder" 2>/dev/null; do sleep 0.05; done
    fi
    wait 2>/dev/null || true
    [ -z "${2:-}" ] || echo "build: $2; its log so far: $log" >&2
    exit "$1"
}
trap 'stop 130 interrupted' INT
trap 'stop 143 terminated' TERM
trap 'stop 129' HUP

echo "build.sh ${*:-(everything)}: pid $$, $(date '+%Y-%m-%d %H:%M:%S')" >"$log"
builder_before=${!:-none}
# shellcheck disable=SC2016
setsid sh -c '
    root=$1
    build=$2
    shift 2
    "$root/scripts/setup.sh" || exit
    if [ ! -f "$build/CMakeCache.txt" ]; then
        cmake -S "$root" -B "$build" \
            -DCMAKE_TOOLCHAIN_FILE="$root/cmake/i686-w64-mingw32.cmake" \
            -DCMAKE_BUILD_TYPE=RelWithDebInfo || exit
    fi
    exec cmake --build "$build" -j "$(nproc)" ${1:+--target "$@"}
' build "$root" "$build" "$@" </dev/null >>"$log" 2>&1 &
builder=$!
builder_before=""
# The lines worth saying, as the log grows, until the build has ended.
tail -n +2 -s 0.05 -f --pid="$builder" "$log" |
    grep --line-buffered -E '^(setup:|\[ *[0-9]+%\] Linking)' 7>&- &
status=0
wait "$builder" || status=$?
builder=""
wait
echo "build.sh: exit status $status" >>"$log"
if [ "$status" != 0 ]; then
    tail -n 40 "$log" >&2
    echo "build: the build failed (the whole log: $log)" >&2
    exit 1
fi
rm -f "$build/build.pid"
