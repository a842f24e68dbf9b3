#!/bin/bash
# editorconfig_check.sh <source root>: every text file of the tree keeps
# what .editorconfig says: UTF-8, LF line ends, a line feed at its end, no
# white space at the end of a line, spaces for indentation. Each place
# found is named by file and line.
set -u
root=$1
# shellcheck source=tests/lint/tree_files.sh
. "$(dirname "$0")/tree_files.sh"
cd "$root" || exit 1
mapfile -d '' all < <(tree_files "$root" '*')
files=()
for file in "${all[@]}"; do
    case "$file" in *.png) ;; *) files+=("$file") ;; esac
done
[ "${#files[@]}" -gt 0 ] || { echo "FAILED: no file in $root"; exit 1; }
found=$(
    LC_ALL=C.UTF-8 grep -naxv '.*' -- "${files[@]}" | sed 's/$/ <- not UTF-8/'
    LC_ALL=C grep -n $'\r' -- "${files[@]}" | sed 's/\r.*$/ <- a carriage return (line ends are LF)/'
    LC_ALL=C grep -n '[[:blank:]]$' -- "${files[@]}" | sed 's/$/ <- white space at the end/'
    LC_ALL=C grep -nP '^ *\t' -- "${files[@]}" | sed 's/$/ <- a tab in the indentation/'
    perl -0777 -ne 'print "$ARGV: no line feed at its end\n" if length && !/\n\z/' -- "${files[@]}"
)
if [ -n "$found" ]; then
    printf '%s\n' "$found"
    echo "FAILED: $(wc -l <<<"$found") places do not keep .editorconfig"
    exit 1
fi
echo "${#files[@]} files keep .editorconfig"
