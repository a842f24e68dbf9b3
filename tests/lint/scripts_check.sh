#!/bin/bash
# scripts_check.sh <source root>: shellcheck finds nothing in the tree's
# scripts (and what they source, from the root as the directives name it).
set -u
root=$1
# shellcheck source=tests/lint/tree_files.sh
. "$(dirname "$0")/tree_files.sh"
lint_tool shellcheck shellcheck
mapfile -d '' files < <(tree_files "$root" '*.sh' '.ci/run')
[ "${#files[@]}" -gt 0 ] || { echo "FAILED: no script in $root"; exit 1; }
cd "$root" || exit 1
if ! shellcheck --external-sources -- "${files[@]}"; then
    echo "FAILED: shellcheck found the above"
    exit 1
fi
echo "shellcheck finds nothing in ${#files[@]} scripts"
