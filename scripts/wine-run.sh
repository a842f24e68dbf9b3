#!/bin/sh
# Runs a Windows program under 32-bit Wine in the build tree's prefix.
# The prefix lies beside the bin/ folder that holds the program, unless
# WINEPREFIX says otherwise; it is created on first use.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
prog=$1
if [ -z "${WINEPREFIX:-}" ]; then
    WINEPREFIX=$(cd "$(dirname "$prog")/.." && pwd)/wineprefix
fi
export WINEPREFIX
. "$here/wine-env.sh"
"$here/wine-prefix.sh" init

# Wine's helper processes (services.exe and the device hosts) start from
# whichever program runs first and keep its output open: with a pipe to
# ctest they would hold the test open until the server ends. Their copy
# goes to a file instead, which is shown once the program has ended.
log=$(mktemp "${TMPDIR:-/tmp}/wine-run.XXXXXX")
trap 'rm -f "$log"' EXIT
status=0
wine "$@" >"$log" 2>&1 </dev/null || status=$?
cat "$log"
exit $status
