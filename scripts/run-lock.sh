# shellcheck shell=sh
# Sourced: one run of a job at a time per build tree.
#   run_lock <fd> <build> <job>   holds <build>/<job>.lock on descriptor fd
#                                 until the shell ends; a second run says
#                                 whom it waits for, then waits
run_lock() {
    eval "exec $1>>\"\$2/\$3.lock\""
    if ! flock -n "$1"; then
        echo "waiting for the other run (pid $(cat "$2/$3.pid" 2>/dev/null || echo unknown))"
        flock "$1"
    fi
    echo $$ >"$2/$3.pid"
}
