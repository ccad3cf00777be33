# The skip of a test that cannot run here. Source it (process_support.sh does):
#   source .../skip_support.sh

# skip <reason>: ends the test as skipped, saying why. Code 77 is the one the
# tests' SKIP_RETURN_CODE (cmake/ProjectOptions.cmake) names, so ctest reports
# the test skipped, and scripts/test.sh prints the reason.
skip() {
    echo "SKIP: $*" >&2
    exit 77
}

# need <program>...: skips the test, naming those missing, unless every one of
# the programs is on the PATH.
need() {
    local program missing=()
    for program; do
        command -v "$program" >/dev/null || missing+=("$program")
    done
    ((${#missing[@]} == 0)) ||
        skip "not installed: ${missing[*]}; scripts/setup.sh installs every program the tests need"
}
