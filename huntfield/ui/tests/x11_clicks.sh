#!/usr/bin/env bash
# Starts the built game on the X display of xvfb-run and clicks it for real with
# xdotool: the start button, then cells of the default 4 x 4 board with its one
# treasure. A Ctrl+click must turn a closed cell plain green; a plain click must
# open a cell, which then shows a number on green or the chest, never plain sand.
# Behind a box neither a click nor a key reaches the window. After a start by
# mouse, a first Space only frames a cell; a second opens it.
# Every wait is bounded; the game is stopped on every way out.
set -euo pipefail
source "$(dirname "$(realpath "$0")")/../../../tests/x11_support.sh"
start_game "$(realpath "$1")"
frame_of "$wid"
X=$CX Y=$CY  # the client area on the screen

# Cell (c, r) of the 4 x 4 board: the board panel at (4, 48), its origin at 202,
# 49 pixels a cell.
cell_left() { echo $((4 + 202 + 49 * $1)); }
cell_top() { echo $((48 + 202 + 49 * $1)); }

# What a screenshot shows of cell (c, r): closed (plain sand), marked (plain
# green) or opened (anything else: a number on green, or the chest).
cell_state() {
    local shown
    shown=$(import -window root -crop "48x48+$((X + $(cell_left "$1")))+$((Y + $(cell_top "$2")))" \
        +repage png:- | convert - -format '%k %[hex:p{0,0}]' info:)
    case $shown in
        "1 CEAD73") echo closed ;;
        "1 00DF4A") echo marked ;;
        *) echo opened ;;
    esac
}

# Whether the inside of cell (c, r), clear of a focus frame, is plain sand
# (closed) or not (opened).
cell_inside() {
    local shown
    shown=$(import -window root -crop "32x32+$((X + $(cell_left "$1") + 8))+$((Y + $(cell_top "$2") + 8))" \
        +repage png:- | convert - -format '%k %[hex:p{0,0}]' info:)
    [[ $shown == "1 CEAD73" ]] && echo closed || echo opened
}

# Waits up to 5 s for cell (c, r) to be in a state; fails if it is not.
wait_state() {
    local state
    for _ in $(seq 50); do
        state=$(cell_state "$1" "$2")
        [[ $state == "$3" ]] && return 0
        sleep 0.1
    done
    fail "cell ($1, $2) is $state, expected $3"
}

click_cell() { xdotool mousemove --window "$wid" $(($(cell_left "$1") + 24)) $(($(cell_top "$2") + 24)); }

wait_state 0 3 closed
xdotool mousemove --window "$wid" 23 23 click 1  # the start button

# Ctrl+click on (0, 3): marked green, treasure or not. Wait for the start to
# have rebuilt the board first: cells do nothing before it.
for _ in $(seq 20); do
    click_cell 0 3
    xdotool keydown ctrl click 1 keyup ctrl
    [[ $(cell_state 0 3) == marked ]] && break
    sleep 0.1
done
wait_state 0 3 marked
echo "ctrl+click marked (0, 3)"

# Plain click on (0, 0): opened, whatever it holds.
click_cell 0 0
xdotool click 1
wait_state 0 0 opened
echo "plain click opened (0, 0)"

# Nothing else changed: the mark stays, a cell not clicked stays closed.
[[ $(cell_state 0 3) == marked && $(cell_state 3 3) == closed ]]

# Behind a box the window takes no clicks and no keys. With the stop box up (or
# the win box, when the opening won), neither a click on the start button nor F2
# starts a game, which would close every cell again.
xdotool mousemove --window "$wid" 754 21 click 1  # the stop button
for _ in $(seq 50); do shown '^ЗЛАТОХОД 2007$' && break; sleep 0.1; done
shown '^ЗЛАТОХОД 2007$' || fail "no box after the stop button"
xdotool mousemove --window "$wid" 23 23 click 1
xdotool windowfocus "$wid" 2>/dev/null || true
xdotool key F2
sleep 0.5
[[ $(cell_state 0 3) == marked && $(cell_state 0 0) == opened ]] \
    || fail "a click or a key reached the window behind its box"
echo "behind the box the window took no click and no key"

# Keys open only a cell the player sees framed. In a new game started by mouse
# (the boxes of the last one answered first) the first Space
# only frames (0, 0), and the second opens it.
for _ in $(seq 50); do
    shown '^ЗЛАТОХОД 2007$' || break
    box=$(xdotool search --onlyvisible --name '^ЗЛАТОХОД 2007$' 2>/dev/null | head -n 1) || true
    xdotool windowfocus "$box" 2>/dev/null || true
    sleep 0.1
    xdotool key Return
done
! shown '^ЗЛАТОХОД 2007$' || fail "the boxes did not close on Return"
xdotool mousemove --window "$wid" 23 23 click 1
wait_state 0 3 closed
wait_state 0 0 closed
xdotool key space
sleep 0.5
[[ $(cell_inside 0 0) == closed ]] || fail "the first Space after a start by mouse opened (0, 0)"
[[ $(cell_state 0 0) != closed ]] || fail "the first Space after a start by mouse did not frame (0, 0)"
echo "first Space framed (0, 0) and opened nothing"
xdotool key space
for _ in $(seq 50); do [[ $(cell_inside 0 0) == opened ]] && break; sleep 0.1; done
[[ $(cell_inside 0 0) == opened ]] || fail "the second Space did not open the framed (0, 0)"
echo "second Space opened (0, 0)"
echo "ok"
