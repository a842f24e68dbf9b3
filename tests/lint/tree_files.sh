# shellcheck shell=bash
# Sourced: tree_files <source root> <pattern>...: the tree's own files whose
# names match one of the git patterns, NUL-separated and relative to the
# root: the files git tracks in a clone, or every file outside a build
# folder in a tree that is not one.
tree_files() {
    local root=$1
    shift
    if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git -C "$root" ls-files -z -- "$@"
        return
    fi
    local names=() pattern
    for pattern in "$@"; do
        names+=(-o -name "${pattern##*/}")
    done
    (cd "$root" && find . \( -name '.git' -o -name 'build*' \) -prune -o -type f \
        \( "${names[@]:1}" \) -printf '%P\0')
}

# lint_tool <command> <package>: fails, saying what to install, when the
# tool is missing.
lint_tool() {
    command -v "$1" >/dev/null 2>&1 && return 0
    echo "FAILED: $1 is not installed (the package $2; ./scripts/setup.sh installs it as root)"
    exit 1
}
