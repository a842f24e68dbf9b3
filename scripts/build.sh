#!/bin/sh
# Configures and builds everything into build/ (or $OSTVANE_BUILD). One
# build at a time per build tree: a second one waits for the first.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${OSTVANE_BUILD:-$root/build}

"$root/scripts/setup.sh"
mkdir -p "$build"
exec 7>>"$build/build.lock"
if ! flock -n 7; then
    echo "waiting for the other run (pid $(cat "$build/build.pid" 2>/dev/null || echo unknown))"
    flock 7
fi
echo $$ >"$build/build.pid"
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/i686-w64-mingw32.cmake" \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" -j "$(nproc)"
rm -f "$build/build.pid"
