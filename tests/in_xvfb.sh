#!/usr/bin/env bash
# Runs a real-X test script with its arguments in an X server of its own
# (Xvfb, 1280 x 1024 at 24 bits, never resetting), whose status is the script's. The server
# picks a free display itself and names it (-displayfd), so that tests started
# side by side never race for one. Without the programs every real-X test
# uses, the test is skipped, saying which are missing.
# usage: in_xvfb.sh <script> <args>...
set -euo pipefail
source "$(dirname "$(realpath "$0")")/skip_support.sh"
need Xvfb xdotool import dbus-run-session

dir=$(mktemp -d "${TMPDIR:-/tmp}/xvfb.XXXXXX")
server=
cleanup() {
    if [[ -n $server ]]; then
        kill "$server" 2>/dev/null || true
        wait "$server" 2>/dev/null || true
    fi
    rm -rf "$dir"
}
trap cleanup EXIT

# An X server resets itself whenever its last client leaves, and refuses
# clients while it does. A desktop's server always has its session's clients;
# here a passing client (the check below, or the accessibility bus launcher
# that only sets a property) would leave a reset in the way of the program
# under test, so this one never resets.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$dir/display" 2>"$dir/xvfb.log" &
server=$!
for _ in $(seq 200); do
    [[ $(wc -l <"$dir/display") -ge 1 ]] && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.1
done
number=$(head -n 1 "$dir/display")
# Named and answering: a client connects before the script starts.
answers() { [[ -n $number ]] && DISPLAY=:$number xdotool getdisplaygeometry >/dev/null 2>&1; }
for _ in $(seq 100); do
    answers && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.1
done
if ! answers; then
    echo "Xvfb did not start${number:+ on :$number}; it printed:" >&2
    sed 's/^/  /' "$dir/xvfb.log" >&2
    exit 1
fi

status=0
# The programs go to this server: a platform that the caller's shell chose (a
# headless user's or CI's QT_QPA_PLATFORM=offscreen) would keep them off it.
DISPLAY=:$number env -u QT_QPA_PLATFORM "$@" || status=$?
if ! kill -0 "$server" 2>/dev/null; then
    echo "Xvfb on :$number ended before the test did; it printed:" >&2
    sed 's/^/  /' "$dir/xvfb.log" >&2
    ((status != 0)) || status=1
fi
exit "$status"
