#!/usr/bin/env bash
# Runs placecount in a real X window (start it under xvfb-run): real clicks untick
# "Показывать по 1 размещению" and press "Разместить клады" on the 2 x 2 field
# with one treasure; a screenshot must then show the last placement on the grid:
# the field's bottom-right cell black, its other cells white, the rest grey-green.
# Every wait is bounded; the program is stopped on every way out.
set -euo pipefail
source "$(dirname "$(realpath "$0")")/../../../tests/x11_support.sh"
program=$1

export QT_QPA_PLATFORM=xcb
"$program" &
started+=($!)

window=$(window_of 20 '^ Variants$')
frame_of "$window"
X=$CX Y=$CY  # the client area on the screen
echo "window $window, client area at $X,$Y"

# Client coordinates of the window's controls.
click() { xdotool mousemove $((X + $1)) $((Y + $2)) click 1; sleep 0.3; }
click 12 258    # the check box's tick
click 107 231   # "Разместить клады"

# Centre of grid cell (column, row): the grid at (4, 6), a 2-pixel border, 17-pixel pitch.
cell_colour() {
    convert "$work/shot.png" -format "%[hex:p{$((X + 4 + 2 + $1 * 17 + 8)),$((Y + 6 + 2 + $2 * 17 + 8))}]" info:
}
for attempt in $(seq 1 20); do
    import -window root "$work/shot.png"
    shown="$(cell_colour 0 0) $(cell_colour 1 0) $(cell_colour 0 1) $(cell_colour 1 1) $(cell_colour 2 2)"
    [[ "$shown" == "FFFFFF FFFFFF FFFFFF 000000 97AFA0" ]] && { echo "grid as expected: $shown"; exit 0; }
    sleep 0.5
done
echo "grid cells (0,0) (1,0) (0,1) (1,1) (2,2) read: $shown" >&2
echo "expected: FFFFFF FFFFFF FFFFFF 000000 97AFA0" >&2
exit 1
