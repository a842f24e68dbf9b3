# Sourced: a run's own state. Every demo run and every test executable's
# run works in a folder of its own under <build>/runs/, with a Wine prefix
# of its own copied from the build's template prefix: its own wineserver,
# service manager, named kernel objects, temporary folder and installed
# "_UpgradeService". Everything goes again on every way out (the end, an
# error, SIGINT/SIGTERM/SIGHUP), and a run that was killed outright is
# swept by the next one.
#
#   run_open <build> <kind>   RUN_DIR and WINEPREFIX for a fresh run
#   run_wine_up               the run's persistent wineserver and system
#                             processes, detached from our output
#   run_close                 stop the run's wineserver, remove the folder
#
# The caller sets RUN_GRAPHICS (null or x11) before run_open, and calls
# run_close from its own EXIT trap.

RUN_DIR=""
RUN_GRAPHICS=${RUN_GRAPHICS:-null}

run_say() {
    printf '%s\n' "$*" >&2
}

# The template prefix for the graphics driver, created once under a lock.
run_template() {
    if [ "$RUN_GRAPHICS" = x11 ]; then
        printf '%s' "$1/wineprefix-x11"
    else
        printf '%s' "$1/wineprefix"
    fi
}

# A run folder is named <kind>-<pid>.<random>; the pid tells whether the
# run that made it is still there.
run_sweep() {
    for dir in "$1"/runs/*-*.*; do
        [ -d "$dir" ] || continue
        name=$(basename "$dir")
        pid=${name#*-}
        pid=${pid%%.*}
        case "$pid" in ''|*[!0-9]*) continue ;; esac
        kill -0 "$pid" 2>/dev/null && continue
        run_say "removing what an interrupted run (pid $pid) left: $dir"
        WINEPREFIX="$dir/prefix" wineserver -k 2>/dev/null || true
        # Another run may be sweeping the same folder.
        rm -rf "$dir" 2>/dev/null || true
    done
}

run_open() {
    build=$1
    mkdir -p "$build/runs"
    run_sweep "$build"
    template=$(run_template "$build")
    WINEPREFIX="$template" OSTVANE_GRAPHICS="$RUN_GRAPHICS" "$RUN_SCRIPTS/wine-prefix.sh" init
    RUN_DIR=$(mktemp -d "$build/runs/$2-$$.XXXXXX")
    # The system's DLLs are only ever read: linked, not copied (0.02 s
    # instead of 0.3 s, and 530 MB less a run); the registry and the
    # users' folders are the run's own.
    mkdir "$RUN_DIR/prefix"
    for entry in "$template"/* "$template"/.[!.]*; do
        [ -e "$entry" ] || continue
        [ "$(basename "$entry")" = drive_c ] && continue
        cp -a "$entry" "$RUN_DIR/prefix/"
    done
    mkdir "$RUN_DIR/prefix/drive_c"
    for entry in "$template"/drive_c/*; do
        [ "$(basename "$entry")" = windows ] && continue
        cp -a "$entry" "$RUN_DIR/prefix/drive_c/"
    done
    mkdir "$RUN_DIR/prefix/drive_c/windows"
    for entry in "$template"/drive_c/windows/*; do
        if [ "$(basename "$entry")" = system32 ]; then
            cp -al "$entry" "$RUN_DIR/prefix/drive_c/windows/"
        else
            cp -a "$entry" "$RUN_DIR/prefix/drive_c/windows/"
        fi
    done
    WINEPREFIX="$RUN_DIR/prefix"
    export WINEPREFIX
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
    # In the background: a Wine process that a Ctrl-C reaches in the
    # foreground may keep the script waiting; the traps stop it instead.
    wine cmd /c exit </dev/null >/dev/null 2>&1 &
    wait $!
}

# The Wine processes (the loader, the server) of this run's prefix, by the
# prefix their environment names.
run_processes() {
    for environ in /proc/[0-9]*/environ; do
        pid=${environ#/proc/}
        pid=${pid%/environ}
        case "$(readlink "/proc/$pid/exe" 2>/dev/null)" in
            */wine|*/wine-preloader|*/wineserver*) ;;
            *) continue ;;
        esac
        if tr '\0' '\n' 2>/dev/null <"$environ" | grep -qxF "WINEPREFIX=$RUN_DIR/prefix"; then
            printf '%s\n' "$pid"
        fi
    done 2>/dev/null
    # Callers run under set -e: the last process looked at, another run's,
    # must not make the list a failure.
    return 0
}

run_close() {
    # A second signal must not cut the cleanup short.
    trap '' INT TERM HUP
    [ -n "$RUN_DIR" ] || return 0
    if [ -d "$RUN_DIR/prefix" ]; then
        WINEPREFIX="$RUN_DIR/prefix" wineserver -k 2>/dev/null || true
        WINEPREFIX="$RUN_DIR/prefix" wineserver -w 2>/dev/null || true
        # A program that was still starting when the server went may start
        # one again: whatever names the prefix goes.
        for _ in 1 2 3 4 5 6 7 8 9 10; do
            pids=$(run_processes)
            [ -n "$pids" ] || break
            # shellcheck disable=SC2086
            kill -KILL $pids 2>/dev/null || true
            sleep 0.1
        done
    fi
    if ! rm -rf "$RUN_DIR" 2>/dev/null; then
        sleep 0.2
        rm -rf "$RUN_DIR" || run_say "could not remove $RUN_DIR: the next run will"
    fi
    RUN_DIR=""
}
