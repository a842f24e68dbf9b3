#!/bin/sh
# The main job: builds everything (installing what is missing), then runs
# the host client, which loads the upgrade module beside itself and follows
# the notice's road on a scenario (the embedded default: an upgrade is
# available, with notes).
#
# With $DISPLAY set the notice comes up in a real window (a prefix of its
# own with the X11 driver) until the main window is closed. Without one the
# run is headless: the notice is drawn to build/notice.png, its texts, rows
# and buttons are printed and its buttons pressed.
#
# Arguments go to the host client (host/HostOptions.h), for instance
#   ./scripts/demo.sh --scenario trading-hours
#   ./scripts/demo.sh --scenario host/scenarios/tool-fails.ini --picture /tmp/x.png
# Paths are handed over as Windows paths; a scenario source under
# host/scenarios/ runs from its GBK copy in the build.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${OSTVANE_BUILD:-$root/build}

mkdir -p "$build"
"$root/scripts/build.sh" >"$build/build.log" 2>&1 || { cat "$build/build.log"; exit 1; }

if [ -n "${DISPLAY:-}" ]; then
    export WINEPREFIX="$build/wineprefix-x11" OSTVANE_GRAPHICS=x11
else
    export WINEPREFIX="$build/wineprefix" OSTVANE_GRAPHICS=null
fi
"$root/scripts/wine-prefix.sh" init
. "$root/scripts/wine-env.sh"

full() {
    case "$1" in
        /*) echo "$1" ;;
        *) echo "$PWD/$1" ;;
    esac
}

windows_path() {
    winepath -w "$(full "$1")" 2>/dev/null
}

scenario_argument() {
    if [ ! -f "$1" ]; then
        echo "$1"   # the name of a shipped scenario
        return
    fi
    file=$(full "$1")
    case "$file" in
        "$root"/host/scenarios/*) file="$build/bin/scenarios/$(basename "$file")" ;;
    esac
    windows_path "$file"
}

picture=""
option=""
for arg do
    shift
    case "$option" in
        --scenario) arg=$(scenario_argument "$arg") ;;
        --picture) picture=$arg; arg=$(windows_path "$arg") ;;
        --service-log) arg=$(windows_path "$arg") ;;
    esac
    option=$arg
    set -- "$@" "$arg"
done
if [ -z "${DISPLAY:-}" ] && [ -z "$picture" ]; then
    set -- "$@" --picture "$(windows_path "$build/notice.png")"
fi

# The run's current directory is a client's folder: the notice keeps its
# state in .\Config\Common\AutoUpGrade.ini there.
client="$build/demo-client"
mkdir -p "$client/Config/Common"
cd "$client"
if [ -n "${DISPLAY:-}" ] && [ -z "$picture" ]; then
    # Straight to the terminal, so that the run speaks while the notice is up.
    exec wine "$build/bin/HostClient.exe" "$@"
fi
exec "$root/scripts/wine-run.sh" "$build/bin/HostClient.exe" "$@"
