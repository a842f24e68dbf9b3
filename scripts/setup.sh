#!/bin/sh
# Installs what building and testing need on Debian 12 (run as root), and
# only what is missing: the i386 architecture, the mingw-w64 cross
# compiler, 32-bit Wine, CMake, make, GoogleTest's sources, a CJK font for
# the notice's pictures.
set -eu

need=""
command -v i686-w64-mingw32-g++-posix >/dev/null 2>&1 || need="$need g++-mingw-w64-i686-posix"
command -v cmake >/dev/null 2>&1 || need="$need cmake"
command -v make >/dev/null 2>&1 || need="$need make"
[ -f /usr/src/googletest/CMakeLists.txt ] || need="$need googletest"
dpkg -s wine32:i386 >/dev/null 2>&1 || need="$need wine32:i386"
command -v wine >/dev/null 2>&1 || need="$need wine"
[ -f /usr/share/fonts/truetype/wqy/wqy-microhei.ttc ] || need="$need fonts-wqy-microhei"

[ -z "$need" ] && exit 0

if [ "$(id -u)" != 0 ]; then
    echo "setup: missing packages:$need (run as root to install them)" >&2
    exit 1
fi
echo "setup: installing$need (a minute or two on a fresh machine)"
if ! dpkg --print-foreign-architectures | grep -qx i386; then
    dpkg --add-architecture i386
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update
# shellcheck disable=SC2086
apt-get install -y --no-install-recommends $need
