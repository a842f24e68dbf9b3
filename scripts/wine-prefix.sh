#!/bin/sh
# wine-prefix.sh init|up|down — manages the template prefix named by
# $WINEPREFIX; every run works in a copy of its own (scripts/run-folder.sh).
#   init  create it once (32-bit, with the graphics driver that
#         $OSTVANE_GRAPHICS names: null, the default, for windows without X,
#         or x11 for windows on $DISPLAY; with the screen at the DPI that
#         $OSTVANE_DPI names: 96, the default, 120, 144 or 192)
#   up    init, for a test run (the fixture that comes first), and stop a
#         wineserver that an earlier run left running in it
#   down  the same stop, once the test run is over
set -eu
here=$(cd "$(dirname "$0")" && pwd)
: "${WINEPREFIX:?}"
export WINEPREFIX
# shellcheck source=scripts/wine-env.sh
. "$here/wine-env.sh"

graphics=${OSTVANE_GRAPHICS:-null}
case "$graphics" in
    null|x11) ;;
    *) echo "OSTVANE_GRAPHICS must be null or x11, not $graphics" >&2; exit 2 ;;
esac
dpi=${OSTVANE_DPI:-96}
case "$dpi" in
    96|120|144|192) ;;
    *) echo "OSTVANE_DPI must be 96, 120, 144 or 192, not $dpi" >&2; exit 2 ;;
esac
# One stamp per driver: a prefix made for the other one is switched over.
stamp="$WINEPREFIX/.ostvane-prefix-v3"
[ "$graphics" = null ] || stamp="$stamp-$graphics"
[ "$dpi" = 96 ] || stamp="$stamp-dpi$dpi"

init() {
    [ -f "$stamp" ] && return 0
    mkdir -p "$(dirname "$WINEPREFIX")"
    # One creator at a time when tests start in parallel.
    exec 9>"$WINEPREFIX.lock"
    flock 9
    if [ ! -f "$stamp" ] && [ "$dpi" != 96 ]; then
        # At another DPI: the 96 DPI prefix beside it (the same name
        # without -dpiN), copied with its system's DLLs linked, and the
        # screen's DPI in the registry, which the server reads when it
        # starts.
        base=${WINEPREFIX%-dpi"$dpi"}
        [ "$base" != "$WINEPREFIX" ] || { echo "a prefix at $dpi DPI is named <prefix>-dpi$dpi, not $WINEPREFIX" >&2; exit 2; }
        WINEPREFIX=$base OSTVANE_DPI=96 "$here/wine-prefix.sh" init
        echo "creating the Wine prefix $WINEPREFIX at $dpi DPI (once)" >&2
        rm -rf "$WINEPREFIX"
        # shellcheck source=scripts/run-folder.sh
        . "$here/run-folder.sh"
        run_copy_prefix "$base" "$WINEPREFIX"
        wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
        wineserver -w
        rm -f "$WINEPREFIX"/.ostvane-prefix-v*
        touch "$stamp"
    fi
    if [ ! -f "$stamp" ]; then
        echo "creating the Wine prefix $WINEPREFIX (once)" >&2
        wineboot -i >/dev/null 2>&1 || true
        # The caption's buttons are glyphs of Marlett (fonts-wine), which
        # this Wine finds only among the prefix's own fonts (a copy: Wine
        # deletes what a link points to).
        cp --remove-destination /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
        wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d "$graphics" /f >/dev/null 2>&1
        # A crash ends the program with a backtrace instead of waiting on a
        # dialog that nobody can answer.
        wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
        # The registry is read when the server starts: let this one end.
        wineserver -w
        rm -f "$WINEPREFIX"/.ostvane-prefix-v*
        touch "$stamp"
    fi
    flock -u 9
}

# Runs copy the template and never start a server in it; one that runs
# there was left by an earlier, interrupted run of an older layout. It is
# replaced by none: stopped, and said so.
stop_leftover() {
    exec 9>"$WINEPREFIX.lock"
    flock 9
    if wineserver -k 2>/dev/null; then
        echo "stopped the wineserver that an earlier run left in $WINEPREFIX" >&2
        wineserver -w 2>/dev/null || true
    fi
    flock -u 9
}

case "${1:-}" in
    init) init ;;
    up)   init; stop_leftover ;;
    down) stop_leftover ;;
    *) echo "usage: $0 init|up|down" >&2; exit 2 ;;
esac
