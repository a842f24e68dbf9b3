#!/bin/sh
# Runs a Windows program under 32-bit Wine in a run folder of its own
# (scripts/run-folder.sh): a fresh prefix copied from the build tree's
# template, its own wineserver, all of it removed when the program ends or
# the run is interrupted. The build tree is the one whose bin/ holds the
# program, unless OSTVANE_BUILD says otherwise; the screen is at the DPI
# that OSTVANE_DPI names (96 without it), which the program can read too.
# The program's output streams straight through; its exit status is the
# run's.
set -eu
RUN_SCRIPTS=$(cd "$(dirname "$0")" && pwd)
build=${OSTVANE_BUILD:-$(cd "$(dirname "$1")/.." && pwd)}
RUN_DPI=${OSTVANE_DPI:-96}
# shellcheck source=scripts/wine-env.sh
. "$RUN_SCRIPTS/wine-env.sh"
# shellcheck source=scripts/run-folder.sh
. "$RUN_SCRIPTS/run-folder.sh"

run_keep_on_ctest_processor "$build"
# A signal ends the run whatever the moment it lands, during the cleanup
# from the EXIT trap too: the cleanup is done again, whole, before the exit.
finish() {
    run_close || true
}
trap finish EXIT
trap 'trap "" INT TERM HUP; finish; trap - EXIT; exit 130' INT
trap 'trap "" INT TERM HUP; finish; trap - EXIT; exit 143' TERM
trap 'trap "" INT TERM HUP; finish; trap - EXIT; exit 129' HUP
run_open "$build" "$(basename "$1" .exe)"
run_wine_up
# In the background, so that a signal reaches the traps at once.
run_wine "$@"
run_wait
