#!/bin/sh
# build.sh [target...]: configures and builds into build/ (or
# $OSTVANE_BUILD): the targets named, or everything. One build at a time
# per build tree: a second one waits for the first.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${OSTVANE_BUILD:-$root/build}

"$root/scripts/setup.sh"
mkdir -p "$build"
. "$root/scripts/run-lock.sh"
run_lock 7 "$build" build
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/i686-w64-mingw32.cmake" \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" -j "$(nproc)" ${1:+--target "$@"}
rm -f "$build/build.pid"
