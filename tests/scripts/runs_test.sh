#!/bin/bash
# runs_test.sh <source root> <build tree> [interrupted | together]: demo runs
# that are interrupted, that fail and that run at once. After each run
# nothing of it is left (its folder under runs/, any process of its prefix,
# of its process group or in its folder, the tool's files in bin/, a change
# to the template prefix that runs share files with), and every result is
# the run's own. A part named runs alone: the runs interrupted at many
# moments and a clean run after them (interrupted_0, _1 and _2: every third
# moment each), or a process of a run outside its server's reach, a failing
# host and three runs at once; without one, all of it.
set -u
root=$1
build=$2
part=${3:-}
case $part in
    "" | interrupted | interrupted_[012] | together) ;;
    *) echo "runs_test.sh: no part $part (interrupted, interrupted_0, _1, _2 or together)" >&2; exit 2 ;;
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

# The processes left of the demo with the pid, whatever they are: those
# whose environment names a prefix in its run folder (every Wine process
# of the run, connected to a server or not), those of its process group
# (the script's own helpers; each demo here leads a group of its own), and
# those whose current directory lies in its run folder.
# A process that has ended already (a zombie that its parent has not
# reaped yet) is none: it runs nothing and holds nothing.
processes_of() {   # <pid>
    {
        grep -lsz -F "WINEPREFIX=$build/runs/demo-$1." /proc/[0-9]*/environ 2>/dev/null |
            sed 's,^/proc/\([0-9]*\)/environ$,\1 environment,'
        pgrep -g "$1" | sed 's/$/ group/'
        find /proc/[0-9]*/cwd -maxdepth 0 -lname "$build/runs/demo-$1.*" 2>/dev/null |
            sed 's,^/proc/\([0-9]*\)/cwd$,\1 folder,'
    } | while read -r pid how; do
        local status
        status=$(awk '/^(Name|State|PPid):/ { printf "%s %s ", $1, $2 }' /proc/"$pid"/status 2>/dev/null)
        case "$status" in
            '' | *"State: Z"*) ;;
            *) printf '%s (by its %s: %s%s) ' "$pid" "$how" "$status" \
                   "$(tr '\0' ' ' 2>/dev/null </proc/"$pid"/cmdline | cut -c1-80)" ;;
        esac
    done
}

expect_nothing_left() {   # <pid> <what>
    local left
    left=$(ls -d "$build/runs/demo-$1."* 2>/dev/null)
    [ -z "$left" ] || fail "$2: the run folder is left: $left"
    left=$(processes_of "$1")
    [ -z "$left" ] || fail "$2: processes of the run are left: $left"
    [ ! -e "$build/bin/Brenmoor.ini" ] || fail "$2: bin/Brenmoor.ini is left"
    [ "$(cksum 2>/dev/null <"$build/bin/Brenmoor.log")" = "$tool_log" ] ||
        fail "$2: bin/Brenmoor.log changed"
}

# The runs share the template prefix's files through hard links: none of
# them may have written into one.
template_stamp=$out/template-stamp
touch "$template_stamp"
expect_template_unchanged() {
    local changed
    changed=$(find "$build/wineprefix" -newer "$template_stamp" ! -type d 2>/dev/null | head -n 5)
    [ -z "$changed" ] || fail "a run changed the template prefix's files: $changed"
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

# Seconds since the epoch, to the microsecond, and arithmetic on them.
now() {
    echo "$EPOCHREALTIME"
}
compute() {   # <awk expression>
    awk "BEGIN { printf \"%.3f\", ($1) }"
}

# Interrupted at many moments of a run: from its start to its end, so that
# a signal lands while it builds, while its folder and prefix are made,
# while its wineserver and the system processes start (and start one
# another), while the host runs, starts the service and ends, and while
# the run is removed. The moments are spread evenly over the time a run
# takes, tried one run at a time so that each lands where it was meant to:
# the time of a clean run first, then of the shortest run that ended
# before its signal (the machine is shared, and a run's time varies). Each kind of signal (SIGINT and
# SIGTERM, to the demo's process group as a terminal or job control sends
# them, or to the script alone) takes every fourth moment, so that each
# kind covers the whole run. The suite runs the moments in three shares at
# once, every third moment each (a share given as 0, 1 or 2; without one,
# all of them). After each run: its exit status, nothing of it left, no
# later run swept anything of it; then a clean run after all of that.
moments=24
shares=3
interrupted_runs() {   # [<share>]
    local j k pid status started took kind what wait_for offset
    local kinds=(INT:group INT:script TERM:group TERM:script)
    local step=1 first=0
    [ -z "${1:-}" ] || { step=$shares; first=$1; }

    started=$(now)
    DISPLAY='' "$demo" >"$out/reference.txt" 2>&1 &
    pid=$!
    demos=("$pid")
    wait_bounded "$pid" 60 "the reference run"
    status=$?
    took=$(compute "$(now) - $started")
    expect_result "$out/reference.txt" "$status" "the reference run" no
    expect_nothing_left "$pid" "the reference run"
    echo "a run takes $took s: $(((moments - first + step - 1) / step)) moments spread over it"

    for ((k = first, j = 0; k < moments; k += step, j++)); do
        kind=${kinds[j % 4]}
        offset=$(compute "1.05 * $took * ($k + 0.5) / $moments")
        what="SIG${kind%:*} to the ${kind#*:} after $offset s"
        started=$(now)
        DISPLAY='' "$demo" >"$out/moment-$k.txt" 2>&1 &
        pid=$!
        demos=("$pid")
        wait_for=$(compute "$started + $offset - $(now)")
        [[ $wait_for == -* ]] || sleep "$wait_for"
        if [ "${kind#*:}" = group ]; then
            kill -"${kind%:*}" -- -"$pid" 2>/dev/null
        else
            kill -"${kind%:*}" "$pid" 2>/dev/null
        fi
        wait_bounded "$pid" 30 "$what"
        status=$?
        if [ "$status" = 0 ]; then
            took=$(compute "$(now) - $started < $took ? $(now) - $started : $took")
        fi
        # A run that had ended already is no interruption, but leaves
        # nothing all the same.
        case "${kind%:*}:$status" in
            INT:130 | TERM:143 | *:0) ;;
            *) fail "$what: exit status $status"; sed 's/^/    | /' "$out/moment-$k.txt" ;;
        esac
        expect_nothing_left "$pid" "$what"
        echo "$what: exit status $status, nothing left ($(tail -n 1 "$out/moment-$k.txt" | tr -d '\r'))"
    done
    # Nothing left by one run was found and removed by another instead.
    if grep -l "removing what an interrupted run\|what is left of the run\|could not" "$out"/moment-*.txt; then
        fail "a run left something that another one had to remove"
    fi
    expect_template_unchanged

    DISPLAY='' "$demo" >"$out/clean.txt" 2>&1 &
    pid=$!
    demos=("$pid")
    wait_bounded "$pid" 60 "the clean run"
    expect_result "$out/clean.txt" $? "the clean run" no
    expect_nothing_left "$pid" "the clean run"
    echo "a clean run: right"
}

# A process of a run's prefix that its wineserver would not take along
# (one that was on its way to the server when the server went, or one that
# started a server of its own): detached from the script, adopted by init,
# in a session of its own, it ends with the run all the same, before the
# run's folder goes; and the folder that the server keeps outside the
# prefix goes too.
stray_process() {
    local stray dir server
    (
        RUN_SCRIPTS=$root/scripts
        # shellcheck source=scripts/wine-env.sh
        . "$root/scripts/wine-env.sh"
        # shellcheck source=scripts/run-folder.sh
        . "$root/scripts/run-folder.sh"
        run_open "$build" stray
        echo "$RUN_DIR" >"$out/stray.dir"
        run_wine_up
        # The server's own folder, which Wine keeps outside the prefix.
        for pid in $(run_processes "$RUN_PREFIX"); do
            case "$(cat "/proc/$pid/comm" 2>/dev/null)" in
                wineserver*) readlink "/proc/$pid/cwd" >"$out/stray.server" ;;
            esac
        done
        # shellcheck disable=SC2016
        WINEPREFIX=$RUN_PREFIX setsid sh -c 'sleep 300 & echo $! >"$1"' sh "$out/stray.pid"
        run_close
    )
    stray=$(cat "$out/stray.pid")
    dir=$(cat "$out/stray.dir")
    # Ended: gone, or a zombie that init has not reaped yet.
    case "$(awk '/^State:/ { print $2 }' /proc/"$stray"/status 2>/dev/null)" in
        '' | Z) ;;
        *) fail "a process of the run's prefix outside its server's reach is left: $stray"
           kill -KILL "$stray" ;;
    esac
    [ ! -e "$dir" ] || fail "the run folder of the stray process is left: $dir"
    server=$(cat "$out/stray.server")
    case "$server" in
        */server-*) [ ! -e "$server" ] || fail "the run's wineserver folder is left: $server" ;;
        *) fail "the run's wineserver was not found in its folder: $server" ;;
    esac
    ! grep -qsz -F "WINEPREFIX=$dir/" /proc/[0-9]*/environ 2>/dev/null ||
        fail "processes of the stray process's run are left"
    echo "a process of the run outside its server's reach: ended with the run"
}

# A host that fails, and three runs at once.
runs_together() {
    stray_process

    # The host fails: its exit status is the run's, and nothing is left.
    DISPLAY='' "$demo" --scenario 'Z:\no\such\scenario.ini' >"$out/failing.txt" 2>&1 &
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
        DISPLAY='' "$demo" --scenario "${scenarios[$i]}" --picture "$out/notice-$i.png" \
            >"$out/together-$i.txt" 2>&1 &
        demos+=($!)
    done
    for i in 0 1 2; do
        wait_bounded "${demos[$i]}" 60 "run $i of three at once"
        expect_result "$out/together-$i.txt" $? "run $i of three at once (${scenarios[$i]})" "${fails[$i]}"
        expect_nothing_left "${demos[$i]}" "run $i of three at once"
    done
    demos=()
    # Their builds ran one after the other: each said so once, and the log
    # is one build's alone (two writers at once leave NUL bytes).
    for i in 0 1 2; do
        [ "$(grep -c '^building into ' "$out/together-$i.txt")" = 1 ] ||
            fail "run $i of three at once did not say its build once"
    done
    # Read once (other tests' demos build at the same time, each writing
    # the log again from its start).
    local log=$out/build.log
    for _ in $(seq 20); do
        cp "$build/build.log" "$log" && [ -s "$log" ] && break
        sleep 0.1
    done
    [ "$(grep -c '^build.sh [^ ]*: pid ' "$log")" = 1 ] ||
        fail "build.log is not one build's: $(head -c 300 "$log")"
    [ "$(tr -d '\000' <"$log" | wc -c)" = "$(wc -c <"$log")" ] ||
        fail "build.log holds NUL bytes"
    expect_template_unchanged
    echo "three runs at once: each right"
}

case $part in
    interrupted_[012]) interrupted_runs "${part#interrupted_}" ;;
    interrupted) interrupted_runs ;;
    together) runs_together ;;
    "") interrupted_runs; runs_together ;;
esac

[ $failures = 0 ] || { echo "$failures failures"; exit 1; }
echo "all runs stood alone"
