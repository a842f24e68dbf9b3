#!/bin/sh
# The whole test suite: installs what is missing, builds from nothing
# (or incrementally), then runs every test executable under Wine.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${OSTVANE_BUILD:-$root/build}

"$root/scripts/build.sh"
cd "$build"
ctest --output-on-failure "$@"
