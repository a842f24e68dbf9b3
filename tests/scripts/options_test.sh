#!/bin/bash
# options_test.sh <source root> <build tree> [<part>]: what demo.sh (and the
# host behind it) and test.sh do with each option, as one table: the exit
# status, the message that names what was wrong (or what the run did), a
# text the output must not hold, and no run folder left behind. test.sh's
# cases are all answered before its lock, so they run inside the suite.
# Each row belongs to a part; a part named runs its rows alone (the suite
# runs the parts at once), without one every row runs.
set -u
root=$1
build=$2
part=${3:-}
parts="values unknown files scenarios pictures early"
if [ -n "$part" ]; then
    case " $parts " in
        *" $part "*) ;;
        *) echo "options_test.sh: no part $part (one of: $parts)" >&2; exit 2 ;;
    esac
fi
# Whether the rows of that part run.
part_runs() {
    [ -z "$part" ] || [ "$part" = "$1" ]
}
# The demos run from the build tree under test.
export OSTVANE_BUILD=$build
out=$(mktemp -d "${TMPDIR:-/tmp}/options-test.XXXXXX")
trap 'rm -rf "$out"' EXIT
failures=0
touch "$out/existing.log"
echo "a file of the user's" >"$out/existing.txt"
deep=$out/$(printf 'd%.0s' $(seq 1 250))

# part | script | name | environment (VAR=value, or -) | arguments |
# exit status | text the output holds | text it must not hold (or -)
# (early: the rows answered before anything is built or run)
cases=(
    "values|demo|a scenario option without its value|-|--scenario|2|--scenario needs a value: --scenario <name or file>, for instance --scenario trading-hours|--picture"
    "values|demo|a scenario option followed by another option|-|--scenario --picture $out/x.png|2|--scenario needs a value (the next argument \"--picture\" is an option)|-"
    "values|demo|a service log option without its value|-|--service-log|2|--service-log needs a value: --service-log <file>, for instance --service-log service.log|--picture"
    "values|demo|a time-out without its value|-|--end-after|2|--end-after needs a value: --end-after <seconds>, for instance --end-after 60|--picture"
    "values|demo|a picture joined to an empty value|-|--picture=|2|--picture needs a value: --picture <file.png>, for instance --picture notice.png|realpath"
    "unknown|demo|an unknown argument|-|--bogus|2|unknown argument \"--bogus\"|-"
    "unknown|demo|an unknown argument with a value|-|--bogus=1|2|unknown argument \"--bogus\"|-"
    "early|demo|a display that cannot be opened|DISPLAY=:97|-|1|demo: cannot open the display :97|-"
    "files|demo|a service log that exists|-|--service-log $out/existing.log|2|the file exists; the host does not replace it|-"
    "files|demo|a picture that exists, of another kind, named as it was typed|-|--picture $out/existing.txt|2|--picture $out/existing.txt: the file exists; the host does not replace it|-"
    "files|demo|a service log where no file can be made|-|--service-log /proc/x.log|2|--service-log /proc/x.log: cannot be written in its folder Z:\\proc: |upgrade service"
    "files|demo|a picture where no file can be made|-|--picture /proc/x.png|2|--picture /proc/x.png: cannot be written in its folder Z:\\proc: |upgrade service"
    "files|demo|a picture into a missing folder|-|--picture $out/missing/x.png|2|its folder Z:|-"
    "scenarios|demo|a scenario file that is not there|-|--scenario $out/none.ini|1|does not exist|-"
    "scenarios|demo|a Windows path reaches the host as written|-|--scenario Z:\\no\\such\\scenario.ini|1|scenario: Z:\\no\\such\\scenario.ini does not exist|-"
    "early|demo|a build folder too deep for Windows paths|OSTVANE_BUILD=$deep|-|1|are too deep for Windows paths: the longest path a run makes|-"
    "scenarios|demo|a relative path to a shipped UTF-8 source|-|--scenario ./host/scenarios/tool-fails.ini|0|\"升级包校验失败，请重新下载后再试。\", answered OK|scenario: Z:"
    "scenarios|demo|the first line names a relative path as it was typed|-|--scenario ./host/scenarios/too-old.ini|0|scenario: ./host/scenarios/too-old.ini (UTF-8, read as GBK)|\\runs\\demo-*\\client\\scenarios"
    "scenarios|demo|the first line names a shipped scenario by its name|-|--scenario trading-hours|0|scenario: the shipped trading-hours|scenario: Z:"
    "scenarios|demo|a relative path that is not there, from where the demo was run|-|--scenario ./nosuch.ini|1|scenario: ./nosuch.ini (Z:${root//\//\\}\\nosuch.ini) does not exist|\\runs\\"
    "scenarios|demo|an unknown name, answered with the shipped ones|-|--scenario nosuch|1|scenario: nosuch is neither a shipped scenario (long-notes, malformed-answer, refused, server-error, server-fails, too-old, tool-fails, trading-hours, up-to-date, upgrade-available) nor a file in Z:${root//\//\\}|\\runs\\"
    "pictures|demo|values joined with =|-|--scenario=trading-hours --picture=$out/joined.png|0|picture: Z:${out//\//\\}\\joined.png (600 x 400)|-"
    "unknown|demo|the time-out is for an interactive run, said without an option the user did not give|-|--end-after 5|2|--end-after is for an interactive run, on a display: without one the run is headless and ends by itself (run it with DISPLAY set, or leave --end-after out)|--picture"
    "values|demo|a DPI that no screen setting gives|-|--dpi 150|2|--dpi 150: the screen's DPI is 96, 120, 144 or 192|-"
    "values|demo|a DPI option without its value|-|--dpi|2|--dpi needs a value: --dpi 96|--picture"
    "pictures|demo|a picture at 150 %, in the prefix made for 144 DPI|-|--dpi=144 --picture $out/dpi144.png|0|picture: Z:${out//\//\\}\\dpi144.png (900 x 600)|-"
    "early|demo|help, at once, without building|-|--help|0|The shipped scenarios: long-notes malformed-answer refused server-error|building into"
    "early|demo|help by its short name, whatever else is given|-|--bogus -h|0|Exit status: 0 the run went through;|HostClient.exe"
    "pictures|demo|a picture run without a display|-|--picture $out/headless.png|0|picture: Z:|-"
    "pictures|demo|a picture run with a display is as headless|DISPLAY=:97|--picture $out/display.png|0|picture: Z:|cannot open the display"
    "early|test|an unknown argument, at once|-|--bogus|2|test: unknown argument \"--bogus\"|Test project"
    "early|test|a selection without its expression|-|-R|2|test: -R needs a value|Test project"
    "early|test|a selection that leaves no test|-|-R nomatch|2|test: no test is left by -R nomatch: give -R a part of a test's name|Test project"
    "early|test|no tests at once|-|-j 0|2|test: -j needs a number of tests above 0, not \"0\"|Test project"
    "early|test|a number of tests that is none|-|-jmany|2|test: -j needs a number of tests above 0, not \"many\"|Test project"
    "early|test|help|-|-h|0|-R <regex>  run only the tests whose names match|Test project"
    "early|test|a build folder too deep for Windows paths|OSTVANE_BUILD=$deep|-|1|are too deep for Windows paths|Test project"
)

cd "$root" || exit 1
ran=0
for row in "${cases[@]}"; do
    IFS='|' read -r row_part script name env args want text absent <<<"$row"
    part_runs "$row_part" || continue
    ran=$((ran + 1))
    envs=(DISPLAY=)
    [ "$env" = - ] || envs+=("$env")
    [ "$args" = - ] && args=""
    # shellcheck disable=SC2086
    env "${envs[@]}" "$root/scripts/$script.sh" $args >"$out/run.txt" 2>&1 &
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
        echo "FAILED: $script: $name: exit status $status, not $want"
        sed 's/^/    | /' "$out/run.txt"
        failures=$((failures + 1))
    elif ! grep -qF -- "$text" "$out/run.txt"; then
        echo "FAILED: $script: $name: the output does not say: $text"
        sed 's/^/    | /' "$out/run.txt"
        failures=$((failures + 1))
    elif [ "$absent" != - ] && grep -qF -- "$absent" "$out/run.txt"; then
        echo "FAILED: $script: $name: the output says: $absent"
        sed 's/^/    | /' "$out/run.txt"
        failures=$((failures + 1))
    else
        echo "$script: $name: exit status $status, as it should"
    fi
    if ls -d "$build/runs/"*"-$pid."* >/dev/null 2>&1; then
        echo "FAILED: $script: $name: its run folder is left under $build/runs"
        failures=$((failures + 1))
    fi
done
# What the rows of a part leave, checked with that part.
if part_runs early; then
    [ ! -e "$deep" ] || { echo "FAILED: the too deep build folder was made"; failures=$((failures + 1)); }
fi

# The depth of a build folder as the client's ANSI calls count it: bytes of
# code page 936, two for a Chinese character (three in UTF-8), at most 259
# for the longest path a demo run makes under it ("Z:", the folder, "/",
# and 59 more); a character that code page 936 cannot write is refused.
if part_runs early; then
    # shellcheck source=scripts/run-folder.sh
    . "$root/scripts/run-folder.sh"
    run_path=runs/demo-12345.XXXXXX/client/Config/Common/AutoUpGrade.ini
    chinese() {   # <n>: n times six Chinese characters
        printf '升级测试目录%.0s' $(seq 1 "$1")
    }
    # folder | refused | the message's text (or -)
    depths=(
        "/tmp/$(chinese 15)|no|-"
        "/tmp/$(chinese 17)|yes|is 271 bytes in code page 936, as the client's ANSI calls count it, and they take at most 259"
        "/tmp/客户端😀|yes|holds characters that code page 936 cannot write"
    )
    for row in "${depths[@]}"; do
        IFS='|' read -r folder refused text <<<"$row"
        message=$(run_depth_check "$folder" "$run_path" 2>&1)
        status=$?
        if [ "$refused" = yes ] && { [ "$status" = 0 ] || ! grep -qF -- "$text" <<<"$message"; }; then
            echo "FAILED: the depth of ${folder:0:20}…: not refused with \"$text\": $message"
            failures=$((failures + 1))
        elif [ "$refused" = no ] && [ "$status" != 0 ]; then
            echo "FAILED: the depth of ${folder:0:20}…: refused: $message"
            failures=$((failures + 1))
        else
            echo "the depth of ${folder:0:20}…: refused $refused, as it should"
        fi
    done
fi
if part_runs files; then
    [ "$(cat "$out/existing.txt")" = "a file of the user's" ] ||
        { echo "FAILED: the existing file named as the picture was changed"; failures=$((failures + 1)); }
fi
# A display does not change a picture run: the same picture as without one.
if part_runs pictures; then
    cmp -s "$out/headless.png" "$out/display.png" ||
        { echo "FAILED: the picture with DISPLAY set differs from the headless one"; failures=$((failures + 1)); }
fi
[ "$ran" -gt 0 ] || { echo "FAILED: no row of the table ran"; failures=$((failures + 1)); }
echo "$((ran - failures)) passed, $failures failed"
[ "$failures" = 0 ]
