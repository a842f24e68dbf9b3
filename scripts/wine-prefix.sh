#!/bin/sh
# wine-prefix.sh init|up|down — manages the prefix named by $WINEPREFIX.
#   init  create it once (32-bit, null graphics driver: windows without X)
#   up    init, then start one persistent wineserver for a test run
#   down  stop that wineserver
set -eu
here=$(cd "$(dirname "$0")" && pwd)
: "${WINEPREFIX:?}"
export WINEPREFIX
. "$here/wine-env.sh"

init() {
    [ -f "$WINEPREFIX/.ostvane-prefix-v2" ] && return 0
    mkdir -p "$(dirname "$WINEPREFIX")"
    # One creator at a time when tests start in parallel.
    exec 9>"$WINEPREFIX.lock"
    flock 9
    if [ ! -f "$WINEPREFIX/.ostvane-prefix-v2" ]; then
        wineboot -i >/dev/null 2>&1 || true
        wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1
        # A crash ends the program with a backtrace instead of waiting on a
        # dialog that nobody can answer.
        wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
        # The registry is read when the server starts: let this one end.
        wineserver -w
        touch "$WINEPREFIX/.ostvane-prefix-v2"
    fi
    flock -u 9
}

case "${1:-}" in
    init) init ;;
    # Detached from our output: ctest waits for every holder of its pipe.
    up)   init; wineserver -p </dev/null >/dev/null 2>&1 ;;
    down) wineserver -k 2>/dev/null || true ;;
    *) echo "usage: $0 init|up|down" >&2; exit 2 ;;
esac
