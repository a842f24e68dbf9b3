#!/bin/sh
# The main job: builds the host client and what it runs (installing what
# is missing), then runs it: it loads the upgrade module beside itself and
# follows the notice's road on a scenario. --help tells the options
# (host/demo/Usage.txt); the host answers every wrong one, naming it as
# the user typed it.
#
# With --dpi N the run's prefix has its screen at N DPI (a template
# prefix for each DPI, made once); the host refuses any other value.
#
# With $DISPLAY set and no --picture the notice comes up in a real window.
# Otherwise the run is headless, through the null driver whatever DISPLAY
# says, into the --picture file (without one, build/notice.png).
#
# Each run is its own (scripts/run-folder.sh): the built host, module,
# class library, tool, service and scenarios copied into a client folder
# under build/runs/, beside a Wine prefix of its own, all of it stopped and
# removed on every way out, whatever the moment a signal lands. The
# arguments reach the host as they were typed; it takes relative paths from
# where the user ran the script (OSTVANE_RELATIVE_TO) and, headless without
# --picture, draws into the run's own picture (OSTVANE_HEADLESS_PICTURE).
# The host prints UTF-8, converted for a terminal whose locale uses another
# character set.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd -P)
build=${OSTVANE_BUILD:-$root/build}
here=$(pwd -P)
terminal_charset=$(locale charmap 2>/dev/null || echo UTF-8)

say() {
    printf 'demo: %s\n' "$*" >&2
}

usage() {
    names=$(for file in "$root"/host/scenarios/*.ini; do
        file=${file##*/}
        printf '%s\n' "${file%.ini}"
    done | paste -sd ' ')
    sed "s/{scenarios}/$names/" "$root/host/demo/Usage.txt"
}

# The options that the demo acts on itself, at once, before anything is
# built, each with its value in $value (joined with "=", or the next
# argument); every argument goes on to the host as it was typed, and the
# host answers a wrong one, naming it.
picture=""
RUN_DPI=96
count=$#
while [ "$count" -gt 0 ]; do
    arg=$1
    shift
    count=$((count - 1))
    case "$arg" in
        --?*=*) name=${arg%%=*} value=${arg#*=} ;;
        *) name=$arg value=""; [ "$count" = 0 ] || value=$1 ;;
    esac
    case "$name" in
        -h|--help) usage; exit 0 ;;
        --picture) picture=yes ;;
        # The screen's DPI picks the template prefix.
        --dpi) case "$value" in 96|120|144|192) RUN_DPI=$value ;; esac ;;
    esac
    set -- "$@" "$arg"
done

RUN_SCRIPTS=$root/scripts
# shellcheck source=scripts/run-folder.sh
. "$root/scripts/run-folder.sh"
run_depth_check "$build" "runs/demo-$$.XXXXXX/client/Config/Common/AutoUpGrade.ini" || exit 1

RUN_GRAPHICS=null
if [ -n "${DISPLAY:-}" ] && [ -z "$picture" ]; then
    RUN_GRAPHICS=x11
    # A display that cannot be opened is said before anything is built (a
    # remote one without xdpyinfo by the host).
    number=${DISPLAY#*:}
    if command -v xdpyinfo >/dev/null 2>&1; then
        xdpyinfo >/dev/null 2>&1
    else
        case "$DISPLAY" in :*|unix:*) [ -S "/tmp/.X11-unix/X${number%%.*}" ] ;; esac
    fi || { say "cannot open the display $DISPLAY (unset DISPLAY for a headless run)"; exit 1; }
fi

# The host's output comes through a pipe of the run's own, read by a
# reader of ours. Whatever the moment a signal lands, the reader and every
# Wine process of the run end and the run's folder goes before the script
# does: a handler ignores further signals, cleans up and exits, and a
# signal that lands during the cleanup from the EXIT trap has it done
# whole before the exit. $! is the reader's as soon as it exists, before
# the line that keeps it runs.
reader=""
reader_before=""
close() {
    trap '' INT TERM HUP
    if [ -n "$reader_before" ] && [ "${!:-none}" != "$reader_before" ]; then
        reader=$!
    fi
    reader_before=""
    if [ -n "$reader" ]; then
        kill "$reader" 2>/dev/null || true
        wait "$reader" 2>/dev/null || true
        reader=""
    fi
    run_close
}
stopped() {   # <exit status> [<what happened>]
    trap '' INT TERM HUP
    run=$RUN_DIR
    removed="; the run is removed"
    close || removed="; what is left of the run is said above"
    [ -z "${2:-}" ] || say "$2${run:+$removed}"
    trap - EXIT
    exit "$1"
}
trap 'close || true' EXIT
trap 'stopped 130 interrupted' INT
trap 'stopped 143 terminated' TERM
trap 'stopped 129' HUP
# A reader that goes away (| head) must not end the script before its
# cleanup: writes then fail instead, and the run ends through the trap.
trap '' PIPE

status=0
"$root/scripts/build.sh" HostClient || status=$?
case $status in
    0) ;;
    129|130|143) stopped "$status" ;;   # build.sh said so
    *) exit 1 ;;                        # and its log's last lines
esac

# shellcheck source=scripts/wine-env.sh
. "$root/scripts/wine-env.sh"
run_open "$build" demo
client=$RUN_DIR/client
mkdir -p "$client/Config/Common"
for file in HostClient.exe Ostvane.dll afx.dll Brenmoor.dll UpgradeService.exe scenarios; do
    cp -R "$build/bin/$file" "$client/"
done
run_wine_up

OSTVANE_RELATIVE_TO=$here
export OSTVANE_RELATIVE_TO
# The demo's own picture is drawn in the run's folder and then takes the
# place of the last one, so that runs at once do not meet there either.
own_picture=""
if [ "$RUN_GRAPHICS" = null ] && [ -z "$picture" ]; then
    own_picture=$RUN_DIR/notice.png
    OSTVANE_HEADLESS_PICTURE=$own_picture
    export OSTVANE_HEADLESS_PICTURE
else
    unset OSTVANE_HEADLESS_PICTURE
fi

mkfifo "$RUN_DIR/output"
reader_before=${!:-none}
if [ -t 1 ] && [ "$terminal_charset" != UTF-8 ]; then
    while IFS= read -r line; do
        printf '%s\n' "$line" | iconv -f UTF-8 -t "$terminal_charset//TRANSLIT" 2>/dev/null ||
            printf '%s\n' "$line"
    done <"$RUN_DIR/output" &
else
    cat <"$RUN_DIR/output" 2>/dev/null &
fi
reader=$!
reader_before=""

# The run's current directory is the client's folder: the notice keeps its
# state in .\Config\Common\AutoUpGrade.ini there.
cd "$client"
run_wine_into "$RUN_DIR/output" "$client/HostClient.exe" "$@"
status=0
run_wait || status=$?
cd "$root"
wait "$reader" || true
reader=""
if [ -f "$own_picture" ]; then
    mv -f "$own_picture" "$build/notice.png"
    echo "the picture, kept: $build/notice.png"
elif [ -n "$own_picture" ] && [ "$status" = 0 ]; then
    say "the host wrote no picture where it was asked to ($own_picture)"
    status=1
fi
if [ "$status" != 0 ]; then
    say "the host client ended with exit status $status"
fi
exit "$status"
