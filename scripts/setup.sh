#!/bin/sh
# setup.sh [tests]: installs what building and testing need on Debian 12
# (run as root), and only what is missing: the i386 architecture, the
# mingw-w64 cross compiler, 32-bit Wine, CMake, make, GoogleTest's sources,
# the fonts the notice draws with (Chinese glyphs; Marlett for the
# caption's buttons) and the zh_CN.UTF-8 locale that Wine runs in
# (wine-env.sh); with "tests", also the linters that the test command runs
# (clang-format, clang-tidy with clang's headers, shellcheck).
set -eu
case "${1:-}" in
    ''|tests) ;;
    *) echo "setup: unknown argument \"$1\" (setup.sh [tests])" >&2; exit 2 ;;
esac
# Whatever locale the caller names, installed or not.
export LC_ALL=C.UTF-8
has_locale() {
    locale -a 2>/dev/null | grep -qix 'zh_CN\.utf-\?8'
}

need=""
command -v i686-w64-mingw32-g++-posix >/dev/null 2>&1 || need="$need g++-mingw-w64-i686-posix"
command -v cmake >/dev/null 2>&1 || need="$need cmake"
command -v make >/dev/null 2>&1 || need="$need make"
[ -f /usr/src/googletest/CMakeLists.txt ] || need="$need googletest"
dpkg -s wine32:i386 >/dev/null 2>&1 || need="$need wine32:i386"
command -v wine >/dev/null 2>&1 || need="$need wine"
[ -f /usr/share/fonts/truetype/wqy/wqy-microhei.ttc ] || need="$need fonts-wqy-microhei"
[ -f /usr/share/wine/fonts/marlett.ttf ] || need="$need fonts-wine"
[ -f /usr/share/i18n/locales/zh_CN ] || need="$need locales"
if [ "${1:-}" = tests ]; then
    command -v clang-format >/dev/null 2>&1 || need="$need clang-format"
    command -v clang-tidy >/dev/null 2>&1 || need="$need clang-tidy"
    command -v shellcheck >/dev/null 2>&1 || need="$need shellcheck"
fi
has_locale && [ -z "$need" ] && exit 0

if [ "$(id -u)" != 0 ]; then
    has_locale || need="$need (and the zh_CN.UTF-8 locale)"
    echo "setup: missing:$need (run as root to install them)" >&2
    exit 1
fi
if [ -n "$need" ]; then
    echo "setup: installing$need (a minute or two on a fresh machine)"
    if ! dpkg --print-foreign-architectures | grep -qx i386; then
        dpkg --add-architecture i386
    fi
    export DEBIAN_FRONTEND=noninteractive
    apt-get update
    # shellcheck disable=SC2086
    apt-get install -y --no-install-recommends $need
fi
if ! has_locale; then
    echo "setup: generating the zh_CN.UTF-8 locale"
    # Listed, so that the locales package's own regeneration keeps it.
    grep -qx 'zh_CN.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null ||
        echo 'zh_CN.UTF-8 UTF-8' >>/etc/locale.gen
    locale-gen >/dev/null
fi
