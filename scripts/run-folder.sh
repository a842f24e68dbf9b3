# shellcheck shell=sh
# Sourced: a run's own state. Every demo run and every test executable's
# run works in a folder of its own under <build>/runs/, with a Wine prefix
# of its own made from the build's template prefix: its own wineserver,
# service manager, named kernel objects, temporary folder and installed
# "_UpgradeService". Everything goes again on every way out (the end, an
# error, SIGINT/SIGTERM/SIGHUP, whatever the moment), and a run that was
# killed outright is swept by the next one.
#
#   run_depth_check <build> <path>   refuses a build folder too deep for
#                             the longest Windows path a run makes
#   run_open <build> <kind>   RUN_DIR and RUN_PREFIX for a fresh run
#   run_copy_prefix <from> <to>   a prefix copied, the files it only reads
#                             linked (the DPI templates are made so too)
#   run_wine_up               the run's persistent wineserver and system
#                             processes, detached from our output
#   run_wine <arguments>      a Wine command of the run, in the background
#                             and in a process group of its own
#   run_wine_into <file> <arguments>   the same, its output into the file
#   run_wait                  waits for it; its exit status
#   run_close                 stop all of the run, remove its folder; false
#                             when something of it could not be
#   run_keep_on_processor <n> the run (this shell and all it starts) on
#                             the n-th processor this shell may use
#   run_keep_on_ctest_processor <build>   the same for the processor slot
#                             that ctest gave the test (tests/CMakeLists.txt)
#
# The caller sets RUN_SCRIPTS, RUN_GRAPHICS (null or x11) and RUN_DPI (the
# screen's: 96, 120, 144 or 192) before run_open, and calls run_close from
# its own EXIT trap and signal traps.
#
# A run's Wine processes are found by their environment: each one (the
# server, the system processes, the program, whatever it starts) carries
# WINEPREFIX=<the run's prefix> from its start, whether it has reached the
# server yet or not, and nothing else does (the shell keeps it out of its
# own environment). So run_close ends every one of them, those the server
# would not take along included (one still on its way to the server, or
# one that started a server of its own when the first had gone).

RUN_DIR=""
RUN_PREFIX=""
RUN_PID=""
RUN_STARTING=""
RUN_GRAPHICS=${RUN_GRAPHICS:-null}
RUN_DPI=${RUN_DPI:-96}

run_say() {
    printf '%s\n' "$*" >&2
}

# run_depth_check <build> <the caller's longest path under it>: that path
# as Wine hands it to the client (Z: is /) must fit the client's ANSI calls,
# which count bytes of code page 936 (a Chinese character is two) and take
# at most 259 of them.
run_depth_check() {
    longest=$(printf 'Z:%s/%s' "$1" "$2" | tr / '\134')
    if ! printf '%s' "$longest" | iconv -f UTF-8 -t GBK >/dev/null 2>&1; then
        run_say "the build folder $1 holds characters that code page 936 cannot write, so the client's ANSI calls could not name the run's files: set OSTVANE_BUILD to a folder named otherwise"
        return 1
    fi
    bytes=$(printf '%s' "$longest" | iconv -f UTF-8 -t GBK | wc -c)
    [ "$bytes" -lt 260 ] && return 0
    run_say "the run folders under $1/runs are too deep for Windows paths: the longest path a run makes, $longest, is $bytes bytes in code page 936, as the client's ANSI calls count it, and they take at most 259: set OSTVANE_BUILD to a shorter folder"
    return 1
}

# The processes that run in the prefix.
run_processes() {   # <prefix>
    grep -lsxzF -e "WINEPREFIX=$1" /proc/[0-9]*/environ 2>/dev/null |
        sed -n 's,^/proc/\([0-9]*\)/environ$,\1,p'
}

# Every process of the prefix ended, the server with the rest, and again
# until none is left (one that was killed while it started another leaves
# that one behind). Killed outright: the prefix goes next, so there is
# nothing to save, and the server would take most of a second to end the
# way "wineserver -k" asks it to. False when some would not end.
run_stop() {   # <prefix>
    tries=0
    while pids=$(run_processes "$1") && [ -n "$pids" ]; do
        if [ "$tries" = 100 ]; then
            run_say "could not stop the processes of $1: $(printf '%s\n' "$pids" | paste -sd ' ')"
            return 1
        fi
        # shellcheck disable=SC2086
        kill -KILL $pids 2>/dev/null || true
        sleep 0.02
        tries=$((tries + 1))
    done
}

# The folder that the prefix's wineserver keeps outside it (its socket and
# lock, in Wine's temporary folder), removed once the server has ended and
# while the prefix is still there: it is named after the prefix's device and
# inode, which no other folder has until the prefix goes.
run_forget_server() {   # <prefix>
    ids=$(stat -c '%d %i' "$1" 2>/dev/null) || return 0
    # shellcheck disable=SC2086
    server=$(printf 'server-%x-%x' $ids)
    for dir in "${TMPDIR:-/tmp}"/wine-*/"$server" /tmp/wine-*/"$server" "/tmp/.wine-$(id -u)/$server"; do
        [ ! -d "$dir" ] || rm -rf "$dir" 2>/dev/null || true
    done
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
        run_stop "$dir/prefix" && run_forget_server "$dir/prefix"
        # Another run may be sweeping the same folder.
        rm -rf "$dir" 2>/dev/null || true
    done
}

# The template's files that a run only ever reads are linked into its
# prefix, not copied (a run's prefix then takes 7 MB of its own instead of
# the template's 589 MB): all of windows\ but its settings files and temporary
# folder. The registry, the users' folders and the rest are the run's own
# copies. Where hard links cannot be made, everything is copied.
run_copy_prefix() {   # <template> <prefix>
    mkdir "$2" "$2/drive_c"
    for entry in "$1"/* "$1"/.[!.]* "$1"/drive_c/* "$1"/drive_c/.[!.]*; do
        [ -e "$entry" ] || [ -L "$entry" ] || continue
        case "${entry#"$1"}" in
            /drive_c) ;;
            /drive_c/windows)
                if ! cp -al "$entry" "$2/drive_c/" 2>/dev/null; then
                    rm -rf "$2/drive_c/windows"
                    cp -a "$entry" "$2/drive_c/"
                fi
                for own in "$2"/drive_c/windows/*.ini "$2"/drive_c/windows/temp; do
                    [ -e "$own" ] || continue
                    rm -rf "$own"
                    cp -a "$1${own#"$2"}" "$own"
                done ;;
            *) cp -a "$entry" "$2${entry#"$1"}" ;;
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
    # The name is kept before the folder is made: whatever the moment a
    # signal lands, run_close knows what to remove.
    tries=0
    while :; do
        RUN_DIR=$(mktemp -u "$1/runs/$2-$$.XXXXXX")
        mkdir -m 700 "$RUN_DIR" 2>/dev/null && break
        tries=$((tries + 1))
        [ "$tries" -lt 10 ] || { mkdir -m 700 "$RUN_DIR"; return 1; }
    done
    RUN_PREFIX=$RUN_DIR/prefix
    run_copy_prefix "$template" "$RUN_PREFIX"
}

# setsid makes the group: a child of a script's shell leads none. $! is
# the child's as soon as it exists, before the line that keeps it runs:
# RUN_STARTING holds the $! of before, so that run_close can tell.
run_wine() {
    RUN_STARTING=${!:-none}
    WINEPREFIX=$RUN_PREFIX setsid wine "$@" </dev/null &
    RUN_PID=$!
    RUN_STARTING=""
}

# The output is opened by the child, so that this shell never waits on it
# (a pipe's other end, say).
run_wine_into() {   # <file> <arguments>
    RUN_STARTING=${!:-none}
    output=$1
    shift
    WINEPREFIX=$RUN_PREFIX setsid wine "$@" </dev/null >"$output" 2>&1 &
    RUN_PID=$!
    RUN_STARTING=""
}

run_wait() {
    status=0
    wait "$RUN_PID" || status=$?
    RUN_PID=""
    return $status
}

run_wine_up() {
    status=0
    WINEPREFIX=$RUN_PREFIX wineserver -p </dev/null >/dev/null 2>&1 || status=$?
    if [ "$status" = 2 ]; then
        # Only a run that reused this folder's name could have left it.
        run_say "a wineserver already ran for $RUN_PREFIX: replacing it"
        run_stop "$RUN_PREFIX" || return 1
        WINEPREFIX=$RUN_PREFIX wineserver -p </dev/null >/dev/null 2>&1
    elif [ "$status" != 0 ]; then
        run_say "cannot start a wineserver for $RUN_PREFIX (exit status $status)"
        return 1
    fi
    # The system processes (services.exe and the device hosts) start with
    # the first program and inherit its output; started here, they hold
    # /dev/null, and the program's own output streams straight through.
    run_wine_into /dev/null cmd /c exit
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
    # The command started last, kept or not yet: its group, and itself
    # while it is still this shell's child on its way to setsid. It is not
    # waited for yet, so its number cannot be another's.
    child=$RUN_PID
    if [ -n "$RUN_STARTING" ] && [ "${!:-none}" != "$RUN_STARTING" ]; then
        child=$!
    fi
    [ -z "$child" ] || kill -KILL "-$child" "$child" 2>/dev/null || true
    left=""
    if run_stop "$RUN_PREFIX"; then
        run_forget_server "$RUN_PREFIX"
    else
        left=yes
    fi
    rm -rf "$RUN_DIR" 2>/dev/null || true
    # One that had entered the prefix just before it went.
    run_stop "$RUN_PREFIX" || left=yes
    [ -z "$child" ] || wait "$child" 2>/dev/null || true
    RUN_PID=""
    RUN_STARTING=""
    [ ! -e "$RUN_DIR" ] || rm -rf "$RUN_DIR" 2>/dev/null || true
    if [ -e "$RUN_DIR" ]; then
        run_say "could not remove $RUN_DIR: the next run will"
        left=yes
    fi
    RUN_DIR=""
    [ -z "$left" ]
}
