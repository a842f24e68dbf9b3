#!/bin/bash
# demo_build_test.sh <build tree>: what the demo's build (the HostClient
# target, which scripts/demo.sh builds) makes from nothing: the programs a
# demo run copies, and nothing of the tests, the benchmarks or GoogleTest.
# make -n -B lists every command of a build from nothing and runs none.
set -u
build=$1
plan=$(make -C "$build" -n -B HostClient 2>&1) || { echo "FAILED: make -n: $plan"; exit 1; }
linked=$(grep -oE 'bin/[A-Za-z_]+\.(exe|dll)' <<<"$plan" | sort -u | tr '\n' ' ')
want="bin/Brenmoor.dll bin/HostClient.exe bin/Ostvane.dll bin/UpgradeService.exe bin/afx.dll "
failures=0
[ "$linked" = "$want" ] || { echo "FAILED: it links $linked, not $want"; failures=1; }
while read -r _ folder _; do
    case "${folder#"$build"}" in
        /tests*|/bench*|/googletest*) echo "FAILED: it builds in $folder"; failures=1 ;;
    esac
done < <(grep '^cd ' <<<"$plan" | sort -u)
[ "$failures" = 0 ] && echo "the demo builds $linked"
