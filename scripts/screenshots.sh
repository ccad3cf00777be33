#!/usr/bin/env bash
# Makes the README's screenshots from the built programs, in an X server of its
# own (Xvfb, 1280 x 1024 at 24 bits, by xvfb-run) inside a D-Bus session of its
# own, driven by xdotool and taken by import:
#   docs/images/huntfield.png        the game on an 8 x 8 board, mid-game
#   docs/images/placecount.png       placecount's window on a 6 x 6 field
#   docs/images/placecount-chart.png placecount widened by Ctrl+G: its chart
# Build first (cmake --build build). Every wait is bounded; the programs are
# stopped on every way out.
# usage: screenshots.sh [<build folder>]   (build/ by default)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$root/build}")

if [[ -z "${SCREENSHOTS_INSIDE:-}" ]]; then
    for program in xvfb-run Xvfb xdotool import dbus-run-session; do
        command -v "$program" >/dev/null || { echo "not installed: $program" >&2; exit 1; }
    done
    for program in game/huntfield placecount/ui/placecount; do
        [[ -x $build/$program ]] || { echo "not built: $build/$program" >&2; exit 1; }
    done
    export SCREENSHOTS_INSIDE=1
    exec xvfb-run -a -s '-screen 0 1280x1024x24' dbus-run-session -- "$0" "$build"
fi

source "$root/tests/process_support.sh"
images=$root/docs/images
mkdir -p "$images"
export LANG=C.UTF-8 LANGUAGE='' QT_QPA_PLATFORM=xcb

# window_of <seconds> <title regex>: the first visible window with that title.
window_of() {
    local id deadline=$((SECONDS + $1))
    while ((SECONDS < deadline)); do
        id=$(xdotool search --onlyvisible --name "$2" 2>/dev/null | head -n 1) || true
        [[ -n $id ]] && { echo "$id"; return; }
        sleep 0.1
    done
    fail "no window named '$2' within $1 s"
}

# shoot <window id> <file>: the window's client area as a PNG, once painted.
shoot() {
    sleep 1
    import -window "$1" "$images/$2"
    echo "made docs/images/$2"
}

# The game from its own folder, as a player starts it: 8 x 8 from the size menu
# (F3, four rows down), 6 treasures from the chooser (F4, five more), then a
# few cells opened by the keyboard and the hints on.
cd "$build/game"
./huntfield 2>/dev/null &
game=$!
started+=("$game")
wid=$(window_of 20 '^  Златоход 2007\.0$')
xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus --sync "$wid"
sleep 0.5
"$root/tests/press_key.py" F3
sleep 0.5
xdotool key Down Down Down Down Return
sleep 0.5
"$root/tests/press_key.py" F4
sleep 0.5
xdotool key Next Next Next Next Next Return
sleep 0.5
"$root/tests/press_key.py" F2
sleep 0.5
for moves in "" "Right Right Right" "Down Down Down" "Left Left" "Down Down Right" \
    "Right Right Right Up" "Up Up Up Up Left" "Down Down Down Down Right"; do
    # shellcheck disable=SC2086 # each word a key
    [[ -n $moves ]] && xdotool key $moves
    xdotool key space
    sleep 0.3
done
xdotool key h
sleep 0.5
shoot "$wid" huntfield.png
stop "$game"

# placecount on a 6 x 6 field (the size slider clicked, then Home and four
# steps right from the smallest side, 2) with 2 treasures (">"), placed without
# a box per placement (the check box off) and counted.
cd "$build/placecount/ui"
./placecount 2>/dev/null &
counter=$!
started+=("$counter")
wid=$(window_of 20 '.')
sleep 1
xdotool mousemove --window "$wid" 340 140 click 1
xdotool key Home Right Right Right Right
xdotool mousemove --window "$wid" 439 224 click 1
xdotool mousemove --window "$wid" 11 258 click 1
xdotool mousemove --window "$wid" 107 231 click 1
sleep 2
xdotool mousemove --window "$wid" 368 74 click 1
shoot "$wid" placecount.png
xdotool key ctrl+g
sleep 1
shoot "$wid" placecount-chart.png
stop "$counter"
