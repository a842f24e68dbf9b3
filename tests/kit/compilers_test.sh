#!/bin/bash
# compilers_test.sh <source root> <build tree>: the rows of the reference
# page's table of compilers and flags that this machine's toolchain can
# hold (the mingw-w64 g++ that scripts/setup.sh installs). The example host
# is compiled by the page's commands with each row's flags against the kit:
# those that build must run the same road as the page's own build, under
# Wine; the row that must not build must fail for its reason.
set -u
root=$1
build=$2
kit=$build/host-kit
# shellcheck source=tests/kit/kit-test.sh
. "$(dirname "$0")/kit-test.sh"
kit_test_open "$root" "编译 选项 XXXXXX"

# name, the flags in place of the page's -std=c++17, and what must come of
# it: "runs", or the compiler's message that says why it cannot.
rows=(
    "page|-std=c++17|runs"
    "O0|-std=c++17 -O0|runs"
    "O1|-std=c++17 -O1|runs"
    "O2|-std=c++17 -O2|runs"
    "O3|-std=c++17 -O3|runs"
    "Os|-std=c++17 -Os|runs"
    "cxx14|-std=c++14|runs"
    "cxx20|-std=c++20|runs"
    "cxx11|-std=c++11|body of 'constexpr' function"
)

cp "$kit/examples/minimal-host/MinimalHost.cpp" "$kit/examples/minimal-host/MinimalHost.rc" "$out/"
cd "$out" || exit 1
i686-w64-mingw32-windres -I "$kit/include" -O coff MinimalHost.rc MinimalHost.res.o ||
    { fail "the resource script does not compile"; exit 1; }
for row in "${rows[@]}"; do
    IFS='|' read -r name flags expect <<<"$row"
    (
        # shellcheck disable=SC2086
        LC_ALL=C i686-w64-mingw32-g++-posix $flags -fexec-charset=GBK -finput-charset=UTF-8 \
            -I "$kit/include" -c MinimalHost.cpp -o "$name.o" &&
            i686-w64-mingw32-g++-posix -mwindows -static -static-libgcc -static-libstdc++ \
                -o "$name.exe" "$name.o" MinimalHost.res.o \
                "$kit/lib/libostvane-contract.a" "$kit/lib/libafx.dll.a" -lversion
    ) >"$name.build" 2>&1 &
done
wait
cp "$kit/bin/afx.dll" "$kit/bin/Ostvane.dll" "$kit/stand-ins/Brenmoor.dll" .

run_open "$build" kit-compilers
run_wine_up
ran=""
for row in "${rows[@]}"; do
    IFS='|' read -r name flags expect <<<"$row"
    if [ "$expect" != runs ]; then
        if [ -f "$name.exe" ]; then
            fail "$flags built, where the page says it cannot"
        elif ! grep -qF "$expect" "$name.build"; then
            fail "$flags failed for another reason than \"$expect\":"
            sed 's/^/    | /' "$name.build"
        fi
        continue
    fi
    if [ ! -f "$name.exe" ]; then
        fail "$flags did not build:"
        sed 's/^/    | /' "$name.build"
        continue
    fi
    run_wine "$out/$name.exe" </dev/null >"$name.out" 2>&1
    status=0
    run_wait || status=$?
    [ "$status" = 0 ] || fail "the example built with $flags ended with exit status $status"
    ran="$ran $name"
done
tr -d '\r' <page.out | iconv -f GBK -t UTF-8 >page.txt
grep -qxF "blocks still allocated: 0" page.txt || { fail "the page's build did not end its road"; cat page.txt; }
for name in $ran; do
    cmp -s page.out "$name.out" || { fail "the run of $name differs from the page's build:"; diff page.out "$name.out"; }
done

[ "$failures" = 0 ] || { echo "$failures failures"; exit 1; }
echo "built and ran the same road:$ran; -std=c++11 refused, as the page says"
