#!/usr/bin/env bash
# Starts each program in a real X server and checks that its whole frame, title
# bar and borders included when a window manager draws them, sits in the middle
# of the screen's work area, within a pixel.
# usage: x11_centred.sh <huntfield executable> <placecount executable>
set -euo pipefail
if [[ -z "${DISPLAY:-}" ]]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
source "$(dirname "$(realpath "$0")")/x11_support.sh"
export QT_QPA_PLATFORM=xcb

# The work area: the window manager's, else the whole screen.
area=$(xprop -root _NET_WORKAREA 2>/dev/null | sed -n 's/.*= *//p' | cut -d, -f1-4 | tr -d ' ')
if [[ -z "$area" ]]; then
    area=$(xdpyinfo | sed -n 's/.*dimensions: *\([0-9]*\)x\([0-9]*\) pixels.*/0,0,\1,\2/p')
fi
IFS=, read -r AX AY AW AH <<<"$area"

# centred <window id>: the frame lies within a pixel of the middle of the area.
centred() {
    frame_of "$1"
    local dx=$((2 * (FX - AX) + FW - AW)) dy=$((2 * (FY - AY) + FH - AH))
    ((dx >= -2 && dx <= 2 && dy >= -2 && dy <= 2))
}

check() { # program title
    "$1" &
    local pid=$!
    started+=("$pid")
    local wid
    wid=$(window_of 20 "$2")
    # A window manager decorates the window after it is shown; the program then
    # moves it once more.
    if ! await_quietly 10 centred "$wid"; then
        frame_of "$wid"
        fail "$(basename "$1"): frame ${FW}x$FH at ($FX, $FY), client at ($CX, $CY); area ${AW}x$AH at ($AX, $AY)"
    fi
    echo "$(basename "$1"): frame ${FW}x$FH at ($FX, $FY) is centred in ${AW}x$AH at ($AX, $AY)"
    stop "$pid"
}

check "$1" '^  Златоход 2007\.0$'
check "$2" '^ Variants$'
echo ok
