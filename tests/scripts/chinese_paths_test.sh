#!/bin/bash
# chinese_paths_test.sh <source root> <build tree>: a build folder, a
# scenario, a picture and a service log whose paths hold Chinese characters
# and spaces, as the client's users name their folders. The build folder is
# a link to the build tree under test, under a folder named in Chinese: the
# demo and a test executable run from there, Wine sees those paths, and
# Windows keeps code page 936. The picture is the one the same scenario
# gives from the plain path, byte for byte.
set -u
root=$1
build=$2
out=$(mktemp -d "${TMPDIR:-/tmp}/升级 测试 XXXXXX")
trap 'rm -rf "$out"' EXIT
failures=0
fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}

here="$out/客户端 目录"
mkdir "$here"
ln -s "$build" "$here/build"
cp "$root/host/scenarios/trading-hours.ini" "$here/交易 时间.ini"

# The demo, run from the Chinese folder: the scenario found by its path
# relative to there, the picture and the service's log written.
(cd "$here" && OSTVANE_BUILD="$here/build" DISPLAY='' "$root/scripts/demo.sh" --scenario "./交易 时间.ini" \
    --picture "通知 图片.png" --service-log "$here/服务 日志.log") >"$out/demo.txt" 2>&1
status=$?
tr -d '\r' <"$out/demo.txt" >"$out/demo.lines"
[ "$status" = 0 ] || fail "the demo from the Chinese folder: exit status $status"
windows=Z:$(printf '%s' "$here" | tr / '\134')
# Named as it was given.
grep -qF "scenario: ./交易 时间.ini (UTF-8, read as GBK)" "$out/demo.lines" ||
    fail "the scenario was not read from its Chinese path"
grep -qF "loaded $windows\\build\\runs\\demo-" "$out/demo.lines" ||
    fail "the module was not loaded from the run folder under the Chinese path"
grep -qF "picture: $windows\\通知 图片.png (600 x 400)" "$out/demo.lines" ||
    fail "the picture was not reported at its Chinese path"
[ -s "$here/通知 图片.png" ] || fail "the picture was not written"
grep -q "^control=129 code=129 pid=[0-9]* reserved=zero" "$here/服务 日志.log" 2>/dev/null ||
    fail "the service's log was not written at its Chinese path"
[ "$failures" = 0 ] || sed 's/^/    | /' "$out/demo.lines"

# Without --picture, the run's own picture, in the run folder under the
# Chinese path, is kept.
OSTVANE_BUILD="$here/build" DISPLAY='' "$root/scripts/demo.sh" >"$out/own.txt" 2>&1
status=$?
tr -d '\r' <"$out/own.txt" >"$out/own.lines"
[ "$status" = 0 ] || fail "the demo without a picture of its own: exit status $status"
if ! grep -q "^picture: .*\\notice.png (600 x 400)$" "$out/own.lines" ||
    ! grep -qF "picture: $windows\\build\\runs\\demo-" "$out/own.lines" ||
    ! grep -qxF "the picture, kept: $here/build/notice.png" "$out/own.lines"; then
    fail "the run's own picture was not drawn and kept"
    sed 's/^/    | /' "$out/own.lines"
fi

# The same scenario from the plain path draws the same picture.
OSTVANE_BUILD=$build DISPLAY='' "$root/scripts/demo.sh" --scenario trading-hours \
    --picture "$out/plain.png" >"$out/plain.txt" 2>&1 || fail "the demo from the plain path failed"
cmp -s "$here/通知 图片.png" "$out/plain.png" ||
    fail "the picture from the Chinese folder differs from the plain path's"

# A test executable from the Chinese folder: code page 936, and its own
# folder found by its path (which it prints in GBK).
OSTVANE_BUILD="$here/build" "$root/scripts/wine-run.sh" "$here/build/bin/host_sim_tests.exe" \
    --gtest_color=no >"$out/tests.gbk" 2>&1
status=$?
iconv -f GBK -t UTF-8 <"$out/tests.gbk" >"$out/tests.txt"
[ "$status" = 0 ] || { fail "host_sim_tests from the Chinese folder: exit status $status"; cat "$out/tests.txt"; }
grep -qF "the executable's folder: $windows\\build\\bin" "$out/tests.txt" ||
    { fail "host_sim_tests did not run from the Chinese folder"; cat "$out/tests.txt"; }

[ "$failures" = 0 ] || { echo "$failures failures"; exit 1; }
echo "the demo and host_sim_tests ran from $here"
