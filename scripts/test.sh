#!/usr/bin/env bash
# Sets up, builds and runs every test through ctest. --sanitize uses the
# AddressSanitizer/UBSan build instead of the plain one, --clang a Clang build.
# --thread builds with ThreadSanitizer and runs only the tests that run our
# threads (ctest's label "threads"): the counter's runs and workers, the sound
# output's session and thread without a server; any report fails the run but a
# race made wholly within a library built without it (tsan_reports.py).
# A test that cannot run here (a program it needs is missing) is reported
# skipped, with the reason; --no-skips makes any such test fail the run.
# --exclude <regex> leaves out the tests whose names match, and says so.
# --help prints this text and exits.
# The fast lane, after a build (cmake --build build): the tests that need no
# display, sound server, screen reader or package build, in under a minute:
#     ctest --test-dir build -L fast -j2
# usage: test.sh --help | [--no-skips] [--exclude <regex>] [--sanitize | --thread | --clang]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

if [[ "${1:-}" == --help || "${1:-}" == -h ]]; then
    sed -n '2,/^# usage:/s/^# \{0,1\}//p' "$0"
    exit 0
fi

no_skips=
variant=()
selection=()
while (($#)); do
    case "$1" in
        --no-skips) no_skips=1 ;;
        --exclude)
            (($# >= 2)) || { echo "usage: $0 [--no-skips] [--exclude <regex>] [--sanitize | --thread | --clang]" >&2; exit 2; }
            selection+=(--exclude-regex "$2")
            echo "Left out: the tests matching $2"
            shift
            ;;
        *) variant+=("$1") ;;
    esac
    shift
done

"$root/scripts/setup.sh"
"$root/scripts/build.sh" "${variant[@]}"

dir=build
if [[ "${variant[0]:-}" == "--clang" ]]; then
    dir=build-clang
elif [[ "${variant[0]:-}" == "--sanitize" ]]; then
    dir=build-sanitize
    # Any sanitizer report fails the test that produced it.
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:halt_on_error=1"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp"
elif [[ "${variant[0]:-}" == "--thread" ]]; then
    dir=build-thread
    # Every report goes to a file of its program's, read after the run by
    # tsan_reports.py, which passes over only the races within the libraries
    # tsan.supp names (ThreadSanitizer's own suppressions would also hide a
    # race of ours under Qt's event loop).
    reports="$root/$dir/tsan-reports"
    rm -rf "$reports" && mkdir -p "$reports"
    export TSAN_OPTIONS="halt_on_error=0:exitcode=0:second_deadlock_stack=1:log_path=$reports/report:log_exe_name=1"
    selection+=(--label-regex '^threads$')
fi
cd "$root/$dir"
status=0
ctest --output-on-failure --parallel "$(nproc)" "${selection[@]}" | tee ctest-summary.log || status=$?

if [[ -n "${reports:-}" ]]; then
    python3 "$root/scripts/tsan_reports.py" "$root/scripts/tsan.supp" "$reports" || status=$?
fi

# Seeds and counts of the randomized tests, to read and to replay a failure.
echo "Randomized tests:"
grep -h -E '^(random play|hint soundness)|soak( seed| done|:)|file calls traced' Testing/Temporary/LastTest.log |
    sed 's/^QINFO  : //' || true

# The tests ctest reports skipped, each with the reason it gave (its "SKIP: "
# line, tests/skip_support.sh).
skipped=$(sed -n 's/^[[:space:]]*[0-9]* - \(.*\) (Skipped)$/\1/p' ctest-summary.log)
if [[ -n "$skipped" ]]; then
    echo "Skipped tests:"
    awk -v names="$skipped" '
        BEGIN { n = split(names, list, "\n"); for (i = 1; i <= n; i++) wanted[list[i]] = 1 }
        /^[0-9]+\/[0-9]+ Test: / { sub(/^[0-9]+\/[0-9]+ Test: /, ""); test = $0; next }
        /^SKIP: / && (test in wanted) { print "  " test ": " substr($0, 7); said[test] = 1 }
        END { for (t in wanted) if (!(t in said)) print "  " t ": (no reason given)" }
    ' Testing/Temporary/LastTest.log
    if [[ -n "$no_skips" ]]; then
        echo "--no-skips: $(wc -l <<<"$skipped") test(s) skipped, which fails the run" >&2
        ((status != 0)) || status=1
    fi
fi

# ctest's own closing lines again.
grep -E 'tests passed|Total Test time' ctest-summary.log
exit "$status"
