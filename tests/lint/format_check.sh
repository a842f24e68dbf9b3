#!/bin/bash
# format_check.sh <source root>: every C and C++ file of the tree is laid
# out as .clang-format says. A failure names the files and shows the first
# places; `clang-format -i <file>` lays a file out.
set -u
root=$1
# shellcheck source=tests/lint/tree_files.sh
. "$(dirname "$0")/tree_files.sh"
lint_tool clang-format clang-format
mapfile -d '' files < <(tree_files "$root" '*.cpp' '*.h' '*.c')
[ "${#files[@]}" -gt 0 ] || { echo "FAILED: no C or C++ file in $root"; exit 1; }
cd "$root" || exit 1
if ! found=$(clang-format --dry-run --Werror -- "${files[@]}" 2>&1); then
    head -n 30 <<<"$found"
    mapfile -t unformatted < <(grep -oE '^[^:]+:[0-9]+:[0-9]+: error' <<<"$found" | cut -d: -f1 |
        sort -u)
    echo "FAILED: ${#unformatted[@]} files are not laid out as .clang-format says:"
    printf '  %s\n' "${unformatted[@]}"
    exit 1
fi
echo "${#files[@]} files laid out as .clang-format says"
