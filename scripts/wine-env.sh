# Sourced: the environment every Wine process of this project runs in.
export WINEARCH=win32
export WINEDEBUG=${WINEDEBUG:--all}
# Code page 936: GetACP() answers 936 and GBK texts convert as the client's do.
export LC_ALL=zh_CN.GBK
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
