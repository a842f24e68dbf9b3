#!/bin/bash
# runs_test.sh <source root> <build tree> [interrupted | together]: demo runs
# that are interrupted, that fail and that run at once. After each run
# nothing of it is left (its folder under runs/, any process of its prefix,
# the tool's files in bin/), and every result is the run's own. A part
# named runs alone: the interrupted runs and a clean run after them, or a
# failing host and three runs at once; without one, both.
set -u
root=$1
build=$2
part=${3:-}
case $part in
    "" | interrupted | together) ;;
    *) echo "runs_test.sh: no part $part (interrupted or together)" >&2; exit 2 ;;
esac
# The demos run from the build tree under test.
export OSTVANE_BUILD=$build
demo=$root/scripts/demo.sh
out=$(mktemp -d "${TMPDIR:-/tmp}/runs-test.XXXXXX")
# Background jobs in process groups of their own, with SIGINT as from a
# terminal.
set -m
demos=()
stop() {
    trap '' INT TERM HUP
    for pid in "${demos[@]}"; do
        kill -INT -- -"$pid" 2>/dev/null
    done
    # Each demo removes its own run as it ends.
    for pid in "${demos[@]}"; do
        wait "$pid" 2>/dev/null
        for _ in $(seq 100); do
            ls -d "$build/runs/demo-$pid."* >/dev/null 2>&1 || break
            sleep 0.1
        done
    done
    rm -rf "$out"
}
trap stop EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP
failures=0

fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}

# Waits for a demo, at most the seconds given; one that is still running
# then is a failure of its own, and is ended so that the test does not hang.
wait_bounded() {   # <pid> <seconds> <what>; the run's exit status
    local i
    for ((i = 0; i < $2 * 10; i++)); do
        kill -0 "$1" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$1" 2>/dev/null; then
        fail "$3: still running after $2 s"
        kill -KILL -- -"$1" 2>/dev/null
    fi
    wait "$1"
}

# The processes whose prefix lies in the run folder of the demo with the pid
# (ps e lists each process's environment after its arguments; taken first,
# so that the search does not find itself).
processes_of() {
    local all
    all=$(ps -e e -o pid=,args= 2>/dev/null)
    printf '%s\n' "$all" | grep -F "WINEPREFIX=$build/runs/demo-$1." | awk '{print $1}'
}

expect_nothing_left() {   # <pid> <what>
    local left
    left=$(ls -d "$build/runs/demo-$1."* 2>/dev/null)
    [ -z "$left" ] || fail "$2: the run folder is left: $left"
    left=$(processes_of "$1")
    [ -z "$left" ] || fail "$2: processes of the run's prefix are left: $left"
    [ ! -e "$build/bin/Brenmoor.ini" ] || fail "$2: bin/Brenmoor.ini is left"
    [ "$(cksum 2>/dev/null <"$build/bin/Brenmoor.log")" = "$tool_log" ] ||
        fail "$2: bin/Brenmoor.log changed"
}

# A right headless result: exit status 0, the tool called and the service
# told by this run's own host process, the module loaded from the run's own
# folder.
expect_result() {   # <output file> <status> <what> <tool fails: yes|no>
    local pid
    tr -d '\r' <"$1" >"$1.lines" && mv "$1.lines" "$1"
    [ "$2" = 0 ] || fail "$3: exit status $2"
    pid=$(sed -n 's/^  xStartUpgrade was called in process \([0-9]*\) (this one)$/\1/p' "$1")
    [ -n "$pid" ] || fail "$3: the tool was not called by the host"
    grep -qx "the upgrade service logged for process $pid: control=129 code=129 pid=$pid reserved=zero" "$1" ||
        fail "$3: the service did not hear the host's process id $pid"
    if [ "$4" = yes ]; then
        grep -q '^  message box "HostClient": ' "$1" || fail "$3: the failing tool's message box is missing"
    else
        ! grep -q '^  message box ' "$1" || fail "$3: a message box came up for a tool that succeeded"
    fi
    [ "$(grep -c '^the upgrade service logged for process ' "$1")" = 1 ] ||
        fail "$3: not exactly one service line"
    grep -q '^loaded Z:.*\\runs\\demo-[0-9]*\.[^\\]*\\client\\Ostvane.dll, ' "$1" ||
        fail "$3: the module was not loaded from the run's own folder"
    [ $failures = 0 ] || sed 's/^/    | /' "$1"
}

tool_log=$(cksum 2>/dev/null <"$build/bin/Brenmoor.log")

# Interrupted while it builds, while its prefix is made and its server
# starts, while the host runs, and as it ends; then a clean run after all
# of that.
interrupted_runs() {
    for after in 0.2 0.6 1.3 1.6; do
        DISPLAY= "$demo" >"$out/interrupted.txt" 2>&1 &
        pid=$!
        demos=("$pid")
        sleep "$after"
        kill -INT -- -"$pid" 2>/dev/null
        wait_bounded "$pid" 30 "SIGINT after ${after} s"
        status=$?
        # A run that had ended already is no interruption, but leaves nothing
        # all the same.
        [ "$status" = 130 ] || [ "$status" = 0 ] || fail "SIGINT after ${after} s: exit status $status"
        expect_nothing_left "$pid" "SIGINT after ${after} s"
        echo "SIGINT after ${after} s: exit status $status, nothing left"
    done

    DISPLAY= "$demo" >"$out/clean.txt" 2>&1 &
    pid=$!
    demos=("$pid")
    wait_bounded "$pid" 60 "the clean run"
    expect_result "$out/clean.txt" $? "the clean run" no
    expect_nothing_left "$pid" "the clean run"
    echo "a clean run: right"
}

# A host that fails, and three runs at once.
runs_together() {
    # The host fails: its exit status is the run's, and nothing is left.
    DISPLAY= "$demo" --scenario 'Z:\no\such\scenario.ini' >"$out/failing.txt" 2>&1 &
    pid=$!
    demos=("$pid")
    wait_bounded "$pid" 60 "a failing host"
    status=$?
    [ "$status" = 1 ] || fail "a missing scenario: exit status $status, not 1"
    grep -qF 'scenario: Z:\no\such\scenario.ini does not exist' "$out/failing.txt" ||
        fail "a Windows path did not reach the host unchanged"
    expect_nothing_left "$pid" "a failing host"
    echo "a failing host: exit status $status, nothing left"

    # Three at once: each its own service, tool answer and message boxes.
    demos=()
    scenarios=(upgrade-available tool-fails upgrade-available)
    fails=(no yes no)
    for i in 0 1 2; do
        DISPLAY= "$demo" --scenario "${scenarios[$i]}" --picture "$out/notice-$i.png" \
            >"$out/together-$i.txt" 2>&1 &
        demos+=($!)
    done
    for i in 0 1 2; do
        wait_bounded "${demos[$i]}" 60 "run $i of three at once"
        expect_result "$out/together-$i.txt" $? "run $i of three at once (${scenarios[$i]})" "${fails[$i]}"
        expect_nothing_left "${demos[$i]}" "run $i of three at once"
    done
    demos=()
    echo "three runs at once: each right"
}

[ "$part" = together ] || interrupted_runs
[ "$part" = interrupted ] || runs_together

[ $failures = 0 ] || { echo "$failures failures"; exit 1; }
echo "all runs stood alone"
