#!/bin/sh
# The main job: builds everything (installing what is missing), then runs
# the host client, which loads the upgrade module beside itself and follows
# the notice's road on a scenario (the embedded default: an upgrade is
# available, with notes).
#
# With $DISPLAY set the notice comes up in a real window (the X11 driver)
# until the main window is closed. Without one the run is headless: the
# notice is drawn to build/notice.png, its texts, rows and buttons are
# printed and its buttons pressed.
#
# Each run is its own (scripts/run-folder.sh): a copy of the built host,
# module, class library, tool, service and scenarios in a client folder of
# its own under build/runs/, with .\Config\Common, and a Wine prefix of its
# own (its own wineserver, service manager and "_UpgradeService"). All of
# it is removed on every way out, Ctrl-C included; two runs at once do not
# meet.
#
# Arguments go to the host client (host/HostOptions.h), for instance
#   ./scripts/demo.sh --scenario trading-hours
#   ./scripts/demo.sh --scenario host/scenarios/tool-fails.ini --picture /tmp/x.png
# A Unix path (relative to the current directory) is handed over as a
# Windows path, a Windows path as it is; a scenario source under
# host/scenarios/ runs from its GBK copy in the build.
#
# The host prints UTF-8. On a terminal whose locale uses another character
# set the lines are converted to it as they come; redirected, the output
# is the host's bytes.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd -P)
build=${OSTVANE_BUILD:-$root/build}
terminal_charset=$(locale charmap 2>/dev/null || echo UTF-8)

fail() {
    printf 'demo: %s\n' "$*" >&2
    exit 1
}

usage_error() {
    printf 'demo: %s\n' "$*" >&2
    exit 2
}

# Options that take a value: a missing one is the script's to report, not
# a reason to take the next option as the value.
picture=""
expect=""
for arg do
    if [ -n "$expect" ]; then
        case "$arg" in
            --*) usage_error "$expect needs a value, not the option $arg" ;;
        esac
        [ "$expect" = --picture ] && picture=$arg
        expect=""
        continue
    fi
    case "$arg" in
        --scenario|--picture|--service-log) expect=$arg ;;
    esac
done
[ -z "$expect" ] || usage_error "$expect needs a value"

# A display that cannot be opened is said before anything is built.
display_reachable() {
    number=${DISPLAY#*:}
    number=${number%%.*}
    host=${DISPLAY%%:*}
    if command -v xdpyinfo >/dev/null 2>&1; then
        xdpyinfo >/dev/null 2>&1
    elif [ -z "$host" ] || [ "$host" = unix ]; then
        [ -S "/tmp/.X11-unix/X$number" ]
    else
        true   # a remote display: the host says so if it cannot open it
    fi
}
if [ -n "${DISPLAY:-}" ] && ! display_reachable; then
    fail "cannot open the display $DISPLAY (unset DISPLAY for a headless run)"
fi

# The longest path the run makes, the notice's state file, as Wine names
# it (Z: is /), with the folder name run_open makes.
longest="Z:$build/runs/demo-$$.XXXXXX/client/Config/Common/AutoUpGrade.ini"
if [ "${#longest}" -ge 260 ]; then
    fail "the run folder under $build/runs is too deep for Windows paths (${#longest} characters in $(printf '%s' "$longest" | tr / '\\\\'), at most 259): set OSTVANE_BUILD to a shorter folder"
fi

mkdir -p "$build"
log=$build/build.log
echo "building into $build (log: $log)"
rm -f "$build/build.status.$$"
{ "$root/scripts/build.sh" 2>&1 || echo $? >"$build/build.status.$$"; } |
    tee "$log" | grep --line-buffered -E '^(setup:|waiting for|\[ *[0-9]+%\] Linking)' || true
if [ -f "$build/build.status.$$" ]; then
    tail -n 40 "$log"
    rm -f "$build/build.status.$$"
    fail "the build failed (the whole log: $log)"
fi

. "$root/scripts/wine-env.sh"
RUN_SCRIPTS=$root/scripts
if [ -n "${DISPLAY:-}" ]; then
    RUN_GRAPHICS=x11
else
    RUN_GRAPHICS=null
fi
. "$root/scripts/run-folder.sh"

reader=""
close() {
    run_close
    [ -z "$reader" ] || wait "$reader" 2>/dev/null || true
}
trap close EXIT
# A reader that goes away (| head) must not end the script before its
# cleanup: writes then fail instead, and the run ends through the trap.
trap '' PIPE
trap 'echo "demo: interrupted; the run is removed" >&2; exit 130' INT
trap 'echo "demo: terminated; the run is removed" >&2; exit 143' TERM
trap 'exit 129' HUP

run_open "$build" demo
client=$RUN_DIR/client
mkdir -p "$client/Config/Common"
for file in HostClient.exe Ostvane.dll afx.dll Brenmoor.dll UpgradeService.exe scenarios; do
    cp -R "$build/bin/$file" "$client/"
done
run_wine_up

# A Unix path, relative to the current directory or not, made whole.
full() {
    realpath -m -- "$1"
}

is_windows_path() {
    case "$1" in
        *\\*|[A-Za-z]:*) return 0 ;;
        *) return 1 ;;
    esac
}

# Z: is / in every prefix made here. The mapping is the one winepath makes,
# done by the script: winepath is a Wine process, and a Ctrl-C that lands
# while the script waits for one leaves the script waiting.
windows_path() {
    if is_windows_path "$1"; then
        printf '%s' "$1"
    else
        printf 'Z:%s' "$(full "$1")" | tr / '\\\\'
    fi
}

scenario_argument() {
    if is_windows_path "$1" || [ ! -e "$1" ]; then
        printf '%s' "$1"   # a Windows path, or the name of a shipped scenario
        return
    fi
    file=$(full "$1")
    case "$file" in
        "$root"/host/scenarios/*) file="$client/scenarios/$(basename "$file")" ;;
    esac
    windows_path "$file"
}

option=""
for arg do
    shift
    case "$option" in
        --scenario) arg=$(scenario_argument "$arg") ;;
        --picture|--service-log) arg=$(windows_path "$arg") ;;
    esac
    option=$arg
    set -- "$@" "$arg"
done
if [ -z "${DISPLAY:-}" ] && [ -z "$picture" ]; then
    set -- "$@" --picture "$(windows_path "$build/notice.png")"
fi

# The host's output reaches us through a pipe of the run's own (never the
# terminal itself, where Wine would recode it through a locale the machine
# may not have), line by line as it comes.
mkfifo "$RUN_DIR/output"
case "$terminal_charset" in
    UTF-8|utf8) convert=false ;;
    *) convert=true ;;
esac
if [ -t 1 ] && $convert; then
    while IFS= read -r line; do
        printf '%s\n' "$line" | iconv -f UTF-8 -t "$terminal_charset//TRANSLIT" 2>/dev/null ||
            printf '%s\n' "$line"
    done <"$RUN_DIR/output" &
else
    cat <"$RUN_DIR/output" &
fi
reader=$!

# The run's current directory is the client's folder: the notice keeps its
# state in .\Config\Common\AutoUpGrade.ini there.
cd "$client"
wine "$client/HostClient.exe" "$@" </dev/null >"$RUN_DIR/output" 2>&1 &
status=0
wait $! || status=$?
cd "$root"
if [ "$status" != 0 ]; then
    echo "demo: the host client ended with exit status $status" >&2
fi
exit "$status"
