#!/usr/bin/env bash
# The treasure chooser as the player sees it on X11: the built game in a real X
# server, its count button clicked with xdotool; screenshots before and while
# the chooser is open must show it blended at alpha 200 over the window, 201
# right of and 70 below the frame's top-left (never over the button's bottom,
# at 42 in the client area), whatever window manager or compositor runs.
# Every wait is bounded; the game is stopped on every way out.
set -euo pipefail
source "$(dirname "$(realpath "$0")")/../../../tests/x11_support.sh"
program=$(realpath "$1") check=$(dirname "$(realpath "$0")")/chooser_look.py
python=/usr/bin/python3  # the system Python, where Debian puts numpy
"$python" -c 'import numpy' 2>/dev/null || skip "not installed: python3-numpy; scripts/setup.sh installs it"
start_game "$program"
# A window manager frames the window after it shows: wait until its place holds.
settled_frame() {
    frame_of "$wid"
    local now="$FX $FY $CX $CY"
    sleep 0.3
    frame_of "$wid"
    [[ $now == "$FX $FY $CX $CY" ]]
}
await 20 "the window's frame to settle" settled_frame
dx=$((201 - (CX - FX))) dy=$((70 - (CY - FY)))
((dy >= 42)) || dy=42
echo "client area at ($CX, $CY), frame at ($FX, $FY): the chooser belongs at ($dx, $dy)"

# The pointer stays off the toolbar in the screenshots, where it would light
# up a button.
away() { xdotool mousemove $((CX + 300)) $((CY + 600)); sleep 0.5; }
shot() { import -window root -depth 8 "$work/$1.ppm"; }
away
shot before
xdotool mousemove $((CX + 220)) $((CY + 20)) click 1
away
await 10 "the chooser to open" sh -c "import -window root -depth 8 '$work/open.ppm' && ! cmp -s '$work/before.ppm' '$work/open.ppm'"
sleep 0.5  # its first frame drawn whole
shot open
"$python" "$check" "$work/before.ppm" "$work/open.ppm" x11 "$CX" "$CY" "$dx" "$dy" ||
    fail "the chooser does not look as it should"
