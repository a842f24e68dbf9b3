#!/bin/bash
# tidy_check.sh <database folder> <source file>: clang-tidy, with the checks
# of the tree's .clang-tidy, finds nothing in the file or in the module's
# headers it includes.
set -u
database=$1
file=$2
# shellcheck source=tests/lint/tree_files.sh
. "$(dirname "$0")/tree_files.sh"
lint_tool clang-tidy clang-tidy
output=$(clang-tidy --quiet --warnings-as-errors='*' -p "$database" "$file" 2>&1)
status=$?
# clang-tidy counts the warnings of the headers it leaves out on its own line.
grep -v -e '^[0-9]* warnings\? generated\.$' -e '^[0-9]* warnings\? and [0-9]* errors\? generated\.$' \
    <<<"$output"
if [ "$status" != 0 ]; then
    echo "FAILED: clang-tidy found the above in $file (exit status $status)"
    exit 1
fi
echo "clang-tidy finds nothing in $file"
