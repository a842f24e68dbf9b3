#!/bin/bash
# demo_options_test.sh <source root> <build tree>: what demo.sh and the host
# do with each wrong option, as one table: the exit status, the message that
# names what was wrong, and no run folder left behind. One right use beside
# them: a relative Unix path to a shipped scenario's UTF-8 source.
set -u
root=$1
build=$2
# The demos run from the build tree under test.
export OSTVANE_BUILD=$build
out=$(mktemp -d "${TMPDIR:-/tmp}/demo-options.XXXXXX")
trap 'rm -rf "$out"' EXIT
failures=0
touch "$out/existing.log"
deep=$out/$(printf 'd%.0s' $(seq 1 250))

# name | environment (VAR=value, or -) | arguments | exit status | text the output holds
cases=(
    "a scenario option without its value|-|--scenario|2|demo: --scenario needs a value"
    "a scenario option followed by another option|-|--scenario --picture $out/x.png|2|demo: --scenario needs a value, not the option --picture"
    "a display that cannot be opened|DISPLAY=:97|-|1|demo: cannot open the display :97"
    "a service log that exists|-|--service-log $out/existing.log|2|the file exists; the host does not replace it"
    "a picture into a missing folder|-|--picture $out/missing/x.png|2|its folder Z:"
    "a scenario file that is not there|-|--scenario $out/none.ini|1|does not exist"
    "a Windows path reaches the host as written|-|--scenario Z:\\no\\such\\scenario.ini|1|scenario: Z:\\no\\such\\scenario.ini does not exist"
    "a build folder too deep for Windows paths|OSTVANE_BUILD=$deep|-|1|is too deep for Windows paths"
    "a relative path to a shipped UTF-8 source|-|--scenario ./host/scenarios/tool-fails.ini|0|\"升级包校验失败，请重新下载后再试。\", answered OK"
)

cd "$root" || exit 1
for row in "${cases[@]}"; do
    IFS='|' read -r name env args want text <<<"$row"
    envs=(DISPLAY=)
    [ "$env" = - ] || envs+=("$env")
    [ "$args" = - ] && args=""
    # shellcheck disable=SC2086
    env "${envs[@]}" "$root/scripts/demo.sh" $args >"$out/run.txt" 2>&1 &
    pid=$!
    # At most two minutes, so that a hanging run fails instead of hanging.
    for ((i = 0; i < 1200; i++)); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && kill -KILL "$pid"
    wait "$pid"
    status=$?
    if [ "$status" != "$want" ]; then
        echo "FAILED: $name: exit status $status, not $want"
        sed 's/^/    | /' "$out/run.txt"
        failures=$((failures + 1))
    elif ! grep -qF -- "$text" "$out/run.txt"; then
        echo "FAILED: $name: the output does not say: $text"
        sed 's/^/    | /' "$out/run.txt"
        failures=$((failures + 1))
    else
        echo "$name: exit status $status, as it should"
    fi
    if ls -d "$build/runs/demo-$pid."* >/dev/null 2>&1; then
        echo "FAILED: $name: its run folder is left under $build/runs"
        failures=$((failures + 1))
    fi
done
[ ! -e "$deep" ] || { echo "FAILED: the too deep build folder was made"; failures=$((failures + 1)); }
echo "$((${#cases[@]} - failures)) passed, $failures failed"
[ "$failures" = 0 ]
