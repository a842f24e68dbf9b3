#!/bin/bash
# no_font_test.sh <source root> <build tree>: the host on a machine where
# Wine sees no font at all (fontconfig finds none, the prefix holds none):
# a clear message and exit status 1 before anything is set up, where the
# notice's edits used to fault (exit status 5). The run has a build folder
# of its own, with the host's files and a template prefix made without
# fonts.
set -u
root=$1
build=$2
# Making the prefix is most of the test: on the processor ctest gave it,
# like a test executable's run.
. "$root/scripts/run-folder.sh"
run_keep_on_ctest_processor "$build"
out=$(mktemp -d "${TMPDIR:-/tmp}/no-font.XXXXXX")
trap 'rm -rf "$out"' EXIT
fake=$out/build
mkdir -p "$fake/bin" "$out/fontconfig-cache"
for file in HostClient.exe Ostvane.dll afx.dll Brenmoor.dll UpgradeService.exe scenarios; do
    cp -R "$build/bin/$file" "$fake/bin/"
done
cat >"$out/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><cachedir>$out/fontconfig-cache</cachedir></fontconfig>
CONF
export FONTCONFIG_FILE=$out/fonts.conf
WINEPREFIX="$fake/wineprefix" "$root/scripts/wine-prefix.sh" init
rm -f "$fake/wineprefix/drive_c/windows/Fonts/"*

cd "$out" || exit 1
# shellcheck disable=SC1003 # tr reads '\\' as one backslash
OSTVANE_BUILD=$fake "$root/scripts/wine-run.sh" "$fake/bin/HostClient.exe" \
    --picture "Z:$(printf '%s' "$out/notice.png" | tr / '\\')" >"$out/run.txt" 2>&1
status=$?
failures=0
[ "$status" = 1 ] || { echo "FAILED: exit status $status, not 1"; failures=1; }
grep -q "^no font is visible to Wine: " "$out/run.txt" || { echo "FAILED: no message about the fonts"; failures=1; }
! grep -q "^loaded \|upgrade service" "$out/run.txt" || { echo "FAILED: the run was set up"; failures=1; }
[ ! -e "$out/notice.png" ] || { echo "FAILED: a picture was written"; failures=1; }
sed 's/^/    | /' "$out/run.txt"
[ "$failures" = 0 ] && echo "no font: refused before the run, as it should"
