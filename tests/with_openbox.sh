#!/usr/bin/env bash
# Runs a real-X test script under the openbox window manager on the current X
# display: starts openbox, waits until it manages the screen, runs the script
# with its arguments and ends openbox again. The script's status is the status.
# usage: with_openbox.sh <script> <args>...
set -euo pipefail
source "$(dirname "$(realpath "$0")")/x11_support.sh"
need openbox

# Tells a server that does not answer from a window manager that does not start.
await 20 "the X server on $DISPLAY to answer" xprop -root

manages() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }

# start_openbox <attempt>: starts openbox and waits up to 20 s until it manages
# the screen; an openbox that ends or never gets there is stopped and fails.
start_openbox() {
    local log="$work/openbox-$1.log" pid deadline=$((SECONDS + 20))
    openbox --sm-disable >"$log" 2>&1 &
    pid=$!
    started+=("$pid")
    until manages; do
        if ((SECONDS >= deadline)) || ! alive "$pid"; then
            stop "$pid"
            echo "openbox, attempt $1, did not manage the screen; it printed:" >&2
            sed 's/^/  /' "$log" >&2
            return 1
        fi
        sleep 0.1
    done
}

# On a busy machine openbox has, rarely, never taken the screen; a fresh one
# has, so the test is not failed for a window manager that did not start.
for attempt in 1 2 3; do
    start_openbox "$attempt" && break
    ((attempt < 3)) || fail "openbox did not manage the screen in three attempts"
done

status=0
"$@" || status=$?
exit "$status"
