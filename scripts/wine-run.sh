#!/bin/sh
# Runs a Windows program under 32-bit Wine in a run folder of its own
# (scripts/run-folder.sh): a fresh prefix copied from the build tree's
# template, its own wineserver, all of it removed when the program ends or
# the run is interrupted. The build tree is the one whose bin/ holds the
# program, unless OSTVANE_BUILD says otherwise. The program's output
# streams straight through; its exit status is the run's.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
prog=$1
build=${OSTVANE_BUILD:-$(cd "$(dirname "$prog")/.." && pwd)}
. "$here/wine-env.sh"
RUN_SCRIPTS=$here
. "$here/run-folder.sh"

trap 'run_close' EXIT
trap 'run_close; trap - EXIT; exit 130' INT
trap 'run_close; trap - EXIT; exit 143' TERM
trap 'run_close; trap - EXIT; exit 129' HUP
run_open "$build" "$(basename "$prog" .exe)"
run_wine_up
# In the background, so that a signal reaches the traps at once (they stop
# the run's wineserver, and with it the program).
wine "$@" </dev/null &
status=0
wait $! || status=$?
exit $status
