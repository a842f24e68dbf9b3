#!/bin/bash
# build_test.sh <source root>: what scripts/build.sh, and scripts/test.sh
# through it, say and do while they build, in a build tree of the test's
# own whose cmake and ctest are stand-ins (first on PATH) that print what a
# build prints, fail, or take their time: one line a program linked and
# the log's path, the whole output in the log; a failure with the log's
# last lines; an interrupted build said and every process of it ended
# before the script ends; two builds at once, each with a log of its own
# that the other never writes.
set -u
root=$1
out=$(mktemp -d "${TMPDIR:-/tmp}/build-test.XXXXXX")
set -m
trap 'rm -rf "$out"' EXIT
failures=0
fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}
show() {   # <file>
    sed 's/^/    | /' "$1"
}

export OSTVANE_BUILD=$out/build
mkdir -p "$OSTVANE_BUILD" "$out/tools"
touch "$OSTVANE_BUILD/CMakeCache.txt"
log=$OSTVANE_BUILD/build.log
# The stand-ins note each process they are, so that the test can tell
# whether any is left.
export PIDS=$out/pids
cat >"$out/tools/cmake" <<'TOOL'
#!/bin/sh
echo $$ >>"$PIDS"
case $BUILD in
    lines)
        echo "[  5%] Building CXX object host/CMakeFiles/a.dir/a.cpp.obj"
        echo "[ 40%] Linking CXX executable ../bin/HostClient.exe"
        echo "[ 40%] Built target HostClient"
        echo "a.cpp:3: warning: unused variable"
        echo "[100%] Linking CXX shared library ../bin/Ostvane.dll" ;;
    fail)
        echo "[ 10%] Building CXX object x.cpp.obj"
        echo "x.cpp:1:1: error: the build's own reason"
        exit 2 ;;
    slow)
        echo "[ 10%] Building CXX object slow.cpp.obj"
        sleep 60 &
        echo $! >>"$PIDS"
        wait ;;
    named)
        echo "build $NAME begins"
        sleep 1
        echo "build $NAME ends" ;;
esac
TOOL
cat >"$out/tools/ctest" <<'TOOL'
#!/bin/sh
echo "Test project $(pwd)"
echo "100% tests passed, 0 tests failed out of 1"
TOOL
chmod +x "$out/tools/cmake" "$out/tools/ctest"
export PATH=$out/tools:$PATH

# Whether a stand-in's process is still there; a zombie has ended.
left_running() {
    local pid
    while read -r pid; do
        case "$(awk '/^State:/ { print $2 }' /proc/"$pid"/status 2>/dev/null)" in
            '' | Z) ;;
            *) printf '%s ' "$pid" ;;
        esac
    done <"$PIDS"
}

# A quiet build: where it builds and its log, then one line a program.
: >"$PIDS"
BUILD=lines "$root/scripts/build.sh" >"$out/quiet.txt" 2>&1
status=$?
want="building into $OSTVANE_BUILD (log: $log)
[ 40%] Linking CXX executable ../bin/HostClient.exe
[100%] Linking CXX shared library ../bin/Ostvane.dll"
[ "$status" = 0 ] || fail "a quiet build: exit status $status"
[ "$(cat "$out/quiet.txt")" = "$want" ] || { fail "a quiet build said more or less than it should"; show "$out/quiet.txt"; }
grep -qF "a.cpp:3: warning: unused variable" "$log" || fail "the log lacks the build's output"
echo "a build says one line a program and its log's path"

# A failing build: the log's last lines, the build's own reason among
# them, and where the whole log is.
BUILD=fail "$root/scripts/build.sh" >"$out/fail.txt" 2>&1
status=$?
[ "$status" = 1 ] || fail "a failing build: exit status $status, not 1"
grep -qF "x.cpp:1:1: error: the build's own reason" "$out/fail.txt" || { fail "a failing build did not show the reason"; show "$out/fail.txt"; }
grep -qF "build: the build failed (the whole log: $log)" "$out/fail.txt" || { fail "a failing build did not name its log"; show "$out/fail.txt"; }
echo "a failing build shows its reason and names its log"

# Interrupted: SIGINT to the process group (a terminal's Ctrl-C) and
# SIGTERM to the script alone; either ends every process of the build
# before the script ends, and says so.
interrupt() {   # <signal> <group|script> <status> <what it says> <command...>
    local signal=$1 whom=$2 want=$3 says=$4 pid
    shift 4
    : >"$PIDS"
    BUILD=slow "$@" >"$out/stopped.txt" 2>&1 &
    pid=$!
    for _ in $(seq 100); do
        [ "$(wc -l <"$PIDS")" -ge 2 ] && break
        sleep 0.05
    done
    if [ "$whom" = group ]; then kill -"$signal" -- -"$pid"; else kill -"$signal" "$pid"; fi
    wait "$pid"
    status=$?
    local what="${*##*/} with SIG$signal to the $whom"
    [ "$status" = "$want" ] || { fail "$what: exit status $status, not $want"; show "$out/stopped.txt"; }
    grep -qF -- "$says" "$out/stopped.txt" || { fail "$what: it does not say: $says"; show "$out/stopped.txt"; }
    local left
    left=$(left_running)
    [ -z "$left" ] || fail "$what: processes of the build are left: $left"
    echo "$what: exit status $status, said so, nothing left"
}
interrupt INT group 130 "build: interrupted; its log so far: $log" "$root/scripts/build.sh"
interrupt TERM script 143 "build: terminated; its log so far: $log" "$root/scripts/build.sh"

# Two builds at once: the second waits, names whom it waits for, then
# builds; the log is the second build's alone, never both at once.
: >"$PIDS"
BUILD=named NAME=first "$root/scripts/build.sh" >"$out/first.txt" 2>&1 &
first=$!
for _ in $(seq 100); do
    grep -q "build first begins" "$log" 2>/dev/null && break
    sleep 0.05
done
BUILD=named NAME=second "$root/scripts/build.sh" >"$out/second.txt" 2>&1
second_status=$?
wait "$first"
first_status=$?
if [ "$first_status" != 0 ] || [ "$second_status" != 0 ]; then
    fail "two builds at once: exit statuses $first_status and $second_status"
fi
grep -qx "waiting for the other run (pid $first)" "$out/second.txt" ||
    { fail "the second build did not say whom it waited for"; show "$out/second.txt"; }
# One header, the second build's two lines, nothing of the first, no byte
# that two writers at two offsets leave (NUL).
if [ "$(grep -c "^build.sh (everything): pid " "$log")" != 1 ] ||
    [ "$(grep -c "^build " "$log")" != 2 ] || ! grep -q "^build second begins$" "$log" ||
    grep -q "first" "$log" || [ "$(tr -d '\000' <"$log" | wc -c)" != "$(wc -c <"$log")" ]; then
    fail "the log is not the second build's alone"
    show "$log"
fi
echo "two builds at once: one after the other, each log its own"

# test.sh builds as quietly, then runs the tests; interrupted while it
# builds, it says so and leaves nothing.
BUILD=lines "$root/scripts/test.sh" >"$out/test.txt" 2>&1
status=$?
want="building into $OSTVANE_BUILD (log: $log)
[ 40%] Linking CXX executable ../bin/HostClient.exe
[100%] Linking CXX shared library ../bin/Ostvane.dll
Test project $OSTVANE_BUILD
100% tests passed, 0 tests failed out of 1"
[ "$status" = 0 ] || fail "test.sh: exit status $status"
[ "$(cat "$out/test.txt")" = "$want" ] || { fail "test.sh's build said more or less than it should"; show "$out/test.txt"; }
echo "test.sh builds as quietly"
interrupt INT group 130 "test: interrupted before the tests ran" "$root/scripts/test.sh"
grep -qF "build: interrupted; its log so far: $log" "$out/stopped.txt" ||
    { fail "test.sh interrupted: the build did not say so"; show "$out/stopped.txt"; }

[ "$failures" = 0 ] || { echo "$failures failures"; exit 1; }
echo "every build said what it did"
