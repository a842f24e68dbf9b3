#!/bin/sh
# The main job: builds the host client and what it runs (installing what
# is missing), then runs it: it loads the upgrade module beside itself and
# follows the notice's road on a scenario. --help tells the options
# (host/demo/Usage.txt); the host answers every wrong one.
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
# under build/runs/, beside a Wine prefix of its own, all removed on every
# way out. A Unix path is handed over as a Windows path (Z: is /), a
# Windows path as it is; a scenario source under host/scenarios/ runs from
# its GBK copy. The host prints UTF-8, converted for a terminal whose
# locale uses another character set.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd -P)
build=${OSTVANE_BUILD:-$root/build}
terminal_charset=$(locale charmap 2>/dev/null || echo UTF-8)

fail() {
    printf 'demo: %s\n' "$*" >&2
    exit 1
}

# At once, before anything is built: --help, and --opt=value as two.
count=$#
picture=""
while [ "$count" -gt 0 ]; do
    arg=$1
    shift
    count=$((count - 1))
    case "$arg" in
        -h|--help)
            names=$(cd "$root/host/scenarios" && ls -- *.ini | sed 's/\.ini$//' | paste -sd ' ')
            sed "s/{scenarios}/$names/" "$root/host/demo/Usage.txt"
            exit 0 ;;
        --?*=*) set -- "$@" "${arg%%=*}" "${arg#*=}" ;;
        *) set -- "$@" "$arg" ;;
    esac
    [ "${arg%%=*}" != --picture ] || picture=yes
done

# The screen's DPI picks the template prefix; a value the host does not
# take is left for it to refuse, naming it.
RUN_DPI=96
option=""
for arg do
    if [ "$option" = --dpi ]; then
        case "$arg" in 96|120|144|192) RUN_DPI=$arg ;; esac
    fi
    option=$arg
done

RUN_SCRIPTS=$root/scripts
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
    fi || fail "cannot open the display $DISPLAY (unset DISPLAY for a headless run)"
fi

mkdir -p "$build"
log=$build/build.log
echo "building into $build (log: $log)"
rm -f "$build/build.status.$$"
{ "$root/scripts/build.sh" HostClient 2>&1 || echo $? >"$build/build.status.$$"; } |
    tee "$log" | grep --line-buffered -E '^(setup:|waiting for|\[ *[0-9]+%\] Linking)' || true
if [ -f "$build/build.status.$$" ]; then
    tail -n 40 "$log"
    rm -f "$build/build.status.$$"
    fail "the build failed (the whole log: $log)"
fi

. "$root/scripts/wine-env.sh"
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
        printf 'Z:%s' "$(realpath -m -- "$1")" | tr / '\\\\'
    fi
}

scenario_argument() {
    if is_windows_path "$1" || [ ! -e "$1" ]; then
        printf '%s' "$1"   # a Windows path, or the name of a shipped scenario
        return
    fi
    file=$(realpath -m -- "$1")
    case "$file" in
        "$root"/host/scenarios/*) file="$client/scenarios/${file##*/}" ;;
    esac
    windows_path "$file"
}

# The values that name files, made Windows paths; a value that is an
# option is left for the host to answer.
option=""
for arg do
    shift
    case "$arg" in
        --*) ;;
        *) case "$option" in
               --scenario) arg=$(scenario_argument "$arg") ;;
               --picture|--service-log) arg=$(windows_path "$arg") ;;
           esac ;;
    esac
    option=$arg
    set -- "$@" "$arg"
done
# The demo's own picture is drawn in the run's folder and then takes the
# place of the last one, so that runs at once do not meet there either.
own_picture=""
if [ "$RUN_GRAPHICS" = null ] && [ -z "$picture" ]; then
    own_picture=$RUN_DIR/notice.png
    set -- "$@" --picture "$(windows_path "$own_picture")"
fi

# The host's output reaches us through a pipe of the run's own, line by
# line as it comes.
mkfifo "$RUN_DIR/output"
if [ -t 1 ] && [ "$terminal_charset" != UTF-8 ]; then
    while IFS= read -r line; do
        printf '%s\n' "$line" | iconv -f UTF-8 -t "$terminal_charset//TRANSLIT" 2>/dev/null ||
            printf '%s\n' "$line"
    done <"$RUN_DIR/output" &
else
    cat <"$RUN_DIR/output" 2>/dev/null &
fi
reader=$!

# The run's current directory is the client's folder: the notice keeps its
# state in .\Config\Common\AutoUpGrade.ini there.
cd "$client"
run_wine "$client/HostClient.exe" "$@" </dev/null >"$RUN_DIR/output" 2>&1
status=0
run_wait || status=$?
cd "$root"
wait "$reader" || true
reader=""
if [ -f "$own_picture" ]; then
    mv -f "$own_picture" "$build/notice.png"
    echo "the picture, kept: $build/notice.png"
fi
if [ "$status" != 0 ]; then
    echo "demo: the host client ended with exit status $status" >&2
fi
exit "$status"
