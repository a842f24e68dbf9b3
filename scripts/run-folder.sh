# Sourced: a run's own state. Every demo run and every test executable's
# run works in a folder of its own under <build>/runs/, with a Wine prefix
# of its own copied from the build's template prefix: its own wineserver,
# service manager, named kernel objects, temporary folder and installed
# "_UpgradeService". Everything goes again on every way out (the end, an
# error, SIGINT/SIGTERM/SIGHUP), and a run that was killed outright is
# swept by the next one.
#
#   run_depth_check <build> <path>   refuses a build folder too deep for
#                             the longest Windows path a run makes
#   run_open <build> <kind>   RUN_DIR and WINEPREFIX for a fresh run
#   run_copy_prefix <from> <to>   a prefix copied: its registry and users'
#                             folders its own, the system's DLLs linked
#   run_wine_up               the run's persistent wineserver and system
#                             processes, detached from our output
#   run_wine <arguments>      a Wine command of the run, in the background
#                             and in a process group of its own
#   run_wait                  waits for it; its exit status
#   run_close                 stop all of the run, remove its folder
#   run_keep_on_processor <n> the run (this shell and all it starts) on
#                             the n-th processor this shell may use
#   run_keep_on_ctest_processor <build>   the same for the processor slot
#                             that ctest gave the test (tests/CMakeLists.txt)
#
# The caller sets RUN_SCRIPTS, RUN_GRAPHICS (null or x11) and RUN_DPI (the
# screen's: 96, 120, 144 or 192) before run_open, and calls run_close from
# its own EXIT trap.
#
# Every Wine process of a run is a client of the run's wineserver (a Wine
# program's children get their server connection from it) except the
# command started here, which may still be on its way to it: run_close
# kills its group while it is not waited for (so that its number cannot be
# another's yet), then the server, which takes all its clients along.

RUN_DIR=""
RUN_PID=""
RUN_GRAPHICS=${RUN_GRAPHICS:-null}
RUN_DPI=${RUN_DPI:-96}

run_say() {
    printf '%s\n' "$*" >&2
}

# run_depth_check <build> <the caller's longest path under it>: that
# path as Wine names it (Z: is /) must fit Windows paths.
run_depth_check() {
    longest="Z:$1/$2"
    [ "${#longest}" -lt 260 ] && return 0
    run_say "the run folders under $1/runs are too deep for Windows paths (${#longest} characters in $(printf '%s' "$longest" | tr / '\\\\'), at most 259): set OSTVANE_BUILD to a shorter folder"
    return 1
}

# A run folder is named <kind>-<pid>.<random>; the pid tells whether the
# run that made it is still there.
run_sweep() {
    for dir in "$1"/runs/*-*.*; do
        [ -d "$dir" ] || continue
        pid=${dir##*/}
        pid=${pid##*-}
        pid=${pid%%.*}
        case "$pid" in ''|*[!0-9]*) continue ;; esac
        kill -0 "$pid" 2>/dev/null && continue
        run_say "removing what an interrupted run (pid $pid) left: $dir"
        WINEPREFIX="$dir/prefix" wineserver -k 2>/dev/null || true
        # Another run may be sweeping the same folder.
        rm -rf "$dir" 2>/dev/null || true
    done
}

# The system's DLLs are only ever read: linked, not copied (0.02 s
# instead of 0.3 s, and 530 MB less a run); the registry and the users'
# folders are the copy's own.
run_copy_prefix() {
    mkdir -p "$2/drive_c/windows"
    for entry in "$1"/* "$1"/.[!.]* "$1"/drive_c/* "$1"/drive_c/windows/*; do
        case "${entry#"$1"}" in
            /drive_c|/drive_c/windows) ;;
            /drive_c/windows/system32) cp -al "$entry" "$2/drive_c/windows/" ;;
            *) [ ! -e "$entry" ] || cp -a "$entry" "$2${entry#"$1"}" ;;
        esac
    done
}

run_open() {
    mkdir -p "$1/runs"
    run_sweep "$1"
    template=$1/wineprefix
    [ "$RUN_GRAPHICS" = null ] || template=$template-$RUN_GRAPHICS
    [ "$RUN_DPI" = 96 ] || template=$template-dpi$RUN_DPI
    WINEPREFIX="$template" OSTVANE_GRAPHICS="$RUN_GRAPHICS" OSTVANE_DPI="$RUN_DPI" \
        "$RUN_SCRIPTS/wine-prefix.sh" init
    RUN_DIR=$(mktemp -d "$1/runs/$2-$$.XXXXXX")
    run_copy_prefix "$template" "$RUN_DIR/prefix"
    WINEPREFIX="$RUN_DIR/prefix"
    export WINEPREFIX
}

# setsid makes the group: a child of a script's shell leads none.
run_wine() {
    setsid wine "$@" &
    RUN_PID=$!
}

run_wait() {
    status=0
    wait "$RUN_PID" || status=$?
    RUN_PID=""
    return $status
}

run_wine_up() {
    status=0
    wineserver -p </dev/null >/dev/null 2>&1 || status=$?
    if [ "$status" = 2 ]; then
        # Only a run that reused this folder's name could have left it.
        run_say "a wineserver already ran for $WINEPREFIX: replacing it"
        wineserver -k 2>/dev/null || true
        wineserver -w 2>/dev/null || true
        wineserver -p </dev/null >/dev/null 2>&1
    elif [ "$status" != 0 ]; then
        run_say "cannot start a wineserver for $WINEPREFIX (exit status $status)"
        return 1
    fi
    # The system processes (services.exe and the device hosts) start with
    # the first program and inherit its output; started here, they hold
    # /dev/null, and the program's own output streams straight through.
    run_wine cmd /c exit </dev/null >/dev/null 2>&1
    run_wait
}

# A run is one program and its wineserver calling each other in turn: on
# one processor each call is a switch there, while a call that has to wake
# another processor costs several times as much on a virtual machine.
# Without taskset the run stays where it was.
run_keep_on_processor() {
    command -v taskset >/dev/null 2>&1 || return 0
    allowed=$(taskset -pc $$ 2>/dev/null) || return 0
    # The list reads like 0-3,8,10-11; the n-th of them, counted round.
    processors=$(printf '%s\n' "${allowed##*: }" | tr ',' '\n' |
        while IFS=- read -r low high; do seq "$low" "${high:-$low}"; done)
    count=$(printf '%s\n' "$processors" | wc -l)
    processor=$(printf '%s\n' "$processors" | sed -n "$(($1 % count + 1))p")
    taskset -pc "$processor" $$ >/dev/null 2>&1 || true
}

# ctest names the slot it gave as "id:<n>,slots:1"; none outside a test
# that asks for one. The slots of one suite are processors of their own;
# those of suites in other build trees at the same time start elsewhere, so
# that two suites' longest tests do not share one.
run_keep_on_ctest_processor() {   # <build tree>
    case "${CTEST_RESOURCE_GROUP_0_PROCESSORS:-}" in
        id:*)
            slot=${CTEST_RESOURCE_GROUP_0_PROCESSORS#id:}
            turn=$(printf '%s' "$1" | cksum)
            run_keep_on_processor $((${slot%%,*} + ${turn%% *})) ;;
    esac
}

run_close() {
    # A second signal must not cut the cleanup short.
    trap '' INT TERM HUP
    [ -n "$RUN_DIR" ] || return 0
    [ -z "$RUN_PID" ] || kill -KILL "-$RUN_PID" 2>/dev/null || true
    WINEPREFIX="$RUN_DIR/prefix" wineserver -k 2>/dev/null || true
    WINEPREFIX="$RUN_DIR/prefix" wineserver -w 2>/dev/null || true
    rm -rf "$RUN_DIR" || run_say "could not remove $RUN_DIR: the next run will"
    RUN_DIR=""
}
