#!/usr/bin/env bash
# Sets up, builds and runs every test through ctest. --sanitize uses the
# AddressSanitizer/UBSan build instead of the plain one, --clang a Clang build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$@"

dir=build
if [[ "${1:-}" == "--clang" ]]; then
    dir=build-clang
elif [[ "${1:-}" == "--sanitize" ]]; then
    dir=build-sanitize
    # Any sanitizer report fails the test that produced it.
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:halt_on_error=1"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp"
fi
cd "$root/$dir"
status=0
ctest --output-on-failure --parallel "$(nproc)" | tee ctest-summary.log || status=$?

# Seeds and counts of the randomized tests, to read and to replay a failure;
# then ctest's own closing lines again.
echo "Randomized tests:"
grep -h -E '^(random play|hint soundness)|soak( seed| done|:)|file calls traced' Testing/Temporary/LastTest.log |
    sed 's/^QINFO  : //' || true
grep -E 'tests passed|Total Test time' ctest-summary.log
exit "$status"
