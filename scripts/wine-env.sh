# shellcheck shell=sh
# Sourced: the environment every Wine process of this project runs in, the
# tests' included (ctest reaches Wine only through these scripts).
export WINEARCH=win32
export WINEDEBUG="${WINEDEBUG:--all}"
# Unix file names in UTF-8, whatever language a folder is named in; Wine
# takes code page 936 from the locale's name (GetACP() answers 936, GBK
# texts convert as the client's do). scripts/setup.sh makes the locale.
export LC_ALL=zh_CN.UTF-8
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
