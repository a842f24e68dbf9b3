#!/bin/bash
# package_test.sh <source root> <build tree>: the host kit taken as a host
# developer takes it. A copy of the kit alone, in a folder outside the
# project named in Chinese with a space, builds its example with the line
# its README gives (find_package(Ostvane CONFIG) and the package's
# targets); what that makes imports afx.dll and system DLLs only (the
# runtime linked in), lies beside the kit's DLLs and the stand-in tool, and
# runs under Wine: GBK texts, the module's version from its file and the
# header, the whole road, nothing left allocated. A request for another
# major version of the package is refused.
set -u
root=$1
build=$2
# shellcheck source=tests/kit/kit-test.sh
. "$(dirname "$0")/kit-test.sh"
kit_test_open "$root" "主机 开发 XXXXXX"

kit="$out/客户 工具包"
cp -a "$build/host-kit" "$kit"
rm -rf "$kit/build"
version=$(sed -n 's/^#define OSTVANE_VERSION_\(MAJOR\|MINOR\|PATCH\|BUILD\) \([0-9]*\)$/\2/p' \
    "$root/contract/ModuleVersion.h" | paste -sd.)

# The README's build line: the one line of its sh block.
# shellcheck disable=SC2016 # sed's own $, for the end of a line
line=$(sed -n '/^```sh$/,/^```$/p' "$kit/README.md" | sed '1d;$d')
[ "$(printf '%s\n' "$line" | wc -l)" = 1 ] || fail "the README's sh block is not one line: $line"
(cd "$kit" && sh -e -c "$line") >"$out/build.txt" 2>&1 ||
    { fail "the README's line did not build the example: $line"; sed 's/^/    | /' "$out/build.txt"; }
exe="$kit/build/MinimalHost.exe"
if [ ! -f "$exe" ]; then
    fail "no $exe"
    exit 1
fi
grep -q -- '-fexec-charset=GBK' "$kit/build/CMakeFiles/MinimalHost.dir/flags.make" ||
    fail "the package did not give the example -fexec-charset=GBK"

# The class library and system DLLs, nothing of the compiler's runtime.
imports=$(i686-w64-mingw32-objdump -p "$exe" | sed -n 's/^\tDLL Name: //p' | sort | paste -sd' ')
case " $imports " in
    *" afx.dll "*) ;;
    *) fail "the example does not import afx.dll: $imports" ;;
esac
for import in $imports; do
    case "$import" in
        afx.dll|KERNEL32.dll|USER32.dll|GDI32.dll|VERSION.dll|msvcrt.dll) ;;
        *) fail "the example imports $import, which a host does not ship (the runtime is linked in)" ;;
    esac
done
for file in afx.dll afx.dll.debug Ostvane.dll Ostvane.dll.debug Brenmoor.dll; do
    cmp -s "$kit/build/$file" "$build/host-kit/"*/"$file" || fail "$file is not the kit's, beside the example"
done

# The run, in a Wine prefix of its own.
run_open "$build" kit-package
run_wine_up
cd "$kit/build" || exit 1
run_wine "$exe" </dev/null >"$out/run.gbk" 2>&1
status=0
run_wait || status=$?
cd "$out" || exit 1
iconv -f GBK -t UTF-8 <"$out/run.gbk" | tr -d '\r' >"$out/run.txt"
[ "$status" = 0 ] || fail "the example ended with exit status $status"
for expected in "Ostvane.dll version $version, built against the kit's headers $version" \
    "the notice shows 当前版本 6.2.0.100, 最新版本 6.2.0.118" "press 开始升级 (1074)" \
    "frame: select the menu item _NormalOrder" "unloaded Ostvane.dll" "blocks still allocated: 0"; do
    grep -qxF "$expected" "$out/run.txt" || fail "the run did not print \"$expected\""
done
[ "$failures" = 0 ] || sed 's/^/    | /' "$out/run.txt"

# Another major version of the package is not this one.
major=${version%%.*}
mkdir "$out/other"
printf 'cmake_minimum_required(VERSION 3.20)\nproject(Other LANGUAGES CXX)\nfind_package(Ostvane %s CONFIG REQUIRED)\n' \
    "$((major + 1))" >"$out/other/CMakeLists.txt"
if cmake -S "$out/other" -B "$out/other/build" -DCMAKE_TOOLCHAIN_FILE="$kit/cmake/i686-w64-mingw32.cmake" \
    -DCMAKE_PREFIX_PATH="$kit" >"$out/other.txt" 2>&1; then
    fail "find_package(Ostvane $((major + 1))) accepted version $version"
fi
grep -q "version: $version" "$out/other.txt" ||
    { fail "the refusal of version $((major + 1)) does not name $version"; sed 's/^/    | /' "$out/other.txt"; }

[ "$failures" = 0 ] || { echo "$failures failures"; exit 1; }
echo "the kit's README line built the example in $kit/build with find_package(Ostvane $version); it imports $imports and ran"
