# shellcheck shell=bash
# Sourced by the kit's tests, which run what they build under Wine.
#   kit_test_open <source root> <folder name pattern>
#       makes the test's work folder, $out, under the temporary folder
#       (mktemp -d with the pattern) and sources the run scripts, so that
#       the test can run a program in a Wine prefix of its own (run_open,
#       run_wine_up, run_wine, run_wait); the run and the folder are undone
#       on every way out, Ctrl-C included
#   fail <what>   says a failure and counts it in $failures
kit_test_open() {
    out=$(mktemp -d "${TMPDIR:-/tmp}/$2")
    RUN_SCRIPTS=$1/scripts
    # shellcheck source=scripts/wine-env.sh
    . "$RUN_SCRIPTS/wine-env.sh"
    # shellcheck source=scripts/run-folder.sh
    . "$RUN_SCRIPTS/run-folder.sh"
    trap kit_test_close EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
    trap 'exit 129' HUP
}

kit_test_close() {
    run_close
    rm -rf "$out"
}

failures=0
fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}
