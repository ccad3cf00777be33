#!/usr/bin/env bash
# Runs a real-X test script under the openbox window manager on the current X
# display: starts openbox, waits until it manages the screen, runs the script
# with its arguments and ends openbox again. The script's status is the status.
# usage: with_openbox.sh <script> <args>...
set -euo pipefail
source "$(dirname "$(realpath "$0")")/x11_support.sh"
command -v openbox >/dev/null || fail "openbox is missing (scripts/setup.sh installs it)"

openbox --sm-disable >"$work/openbox.log" 2>&1 &
started+=($!)
await 20 "openbox to manage the screen" \
    sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'
status=0
"$@" || status=$?
exit "$status"
