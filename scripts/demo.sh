#!/bin/sh
# The main job: builds everything (installing what is missing), then runs
# the host client simulator, which loads the upgrade module beside itself.
# Arguments go to the simulator.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${OSTVANE_BUILD:-$root/build}

mkdir -p "$build"
"$root/scripts/build.sh" >"$build/build.log" 2>&1 || { cat "$build/build.log"; exit 1; }
export WINEPREFIX="$build/wineprefix"
exec "$root/scripts/wine-run.sh" "$build/bin/HostClient.exe" "$@"
