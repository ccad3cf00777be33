#!/usr/bin/env bash
# Runs a real-X test script under a compositing manager (picom, at its own
# defaults but for the backend) on the current X display, as a desktop with a
# compositor has it. picom 9 draws with XRender unless told otherwise; picom 10
# and later have no default and start only with a backend named (their sample
# configuration names GLX), so the test names XRender, picom 9's own, for every
# release:
# starts picom, waits until it runs, runs the script with its arguments and
# ends picom again. The script's status is the status.
# usage: with_compositor.sh <script> <args>...
set -euo pipefail
source "$(dirname "$(realpath "$0")")/x11_support.sh"
need picom

await 20 "the X server on $DISPLAY to answer" xprop -root
picom --backend xrender >"$work/picom.log" 2>&1 &
started+=($!)
explain_failure() { sed 's/^/picom: /' "$work/picom.log" | tail -n 20; }
await --while-running 20 "picom to take the screen" xdotool search --classname '^picom$'

status=0
"$@" || status=$?
exit "$status"
