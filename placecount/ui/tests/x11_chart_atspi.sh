#!/usr/bin/env bash
# Runs the built placecount in a real X server with an accessibility bus of its
# own, turned on as a screen reader turns it on; a real click and Ctrl+G from
# xdotool widen its window, and x11_chart_atspi.py reads the counts chart's
# table over AT-SPI and copies a count from it, read back by xclip. Every wait is bounded; the program is stopped on every way out.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../../tests/x11_support.sh"
program=$1

need xclip
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null ||
    skip "not installed: python3-pyatspi; scripts/setup.sh installs it"
timeout 20 /usr/bin/python3 "$here/x11_atspi.py" --screen-reader-on

export QT_QPA_PLATFORM=xcb
"$program" &
started+=($!)
pid=$!

window=$(window_of 20 '^ Variants$')
frame_of "$window"
# A click on the window's bare face, right of the check box, gives it the keyboard.
xdotool mousemove $((CX + 300)) $((CY + 262)) click 1
sleep 0.3
xdotool key ctrl+g

PROGRAM_PID=$pid timeout 90 /usr/bin/python3 "$here/x11_chart_atspi.py"
