#!/usr/bin/env bash
# Under a window manager that draws title bars (openbox), a message box of each
# program shows its caption whole: the caption's white text in the box's title
# bar spans as many pixels as the same caption does in the wide title bar of the
# program's main window, where nothing cuts it. A cut caption ends in an
# ellipsis within the narrower label and spans fewer.
# usage: x11_box_captions.sh <huntfield executable> <placecount executable>
set -euo pipefail
source "$(dirname "$(realpath "$0")")/x11_support.sh"
export QT_QPA_PLATFORM=xcb
manages() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
manages || skip "no window manager draws title bars"

# title_span <window id>: the width in pixels over which the title's white text
# runs, between the window icon on the left and the buttons on the right.
title_span() {
    frame_of "$1"
    import -window root -crop "${FW}x$((CY - FY))+${FX}+${FY}" +repage -depth 8 txt:- |
        awk -F'[,: ()]+' -v w="$FW" 'NR > 1 && $1 >= 20 && $1 <= w - 50 && $2 >= 4 && $2 <= 16 &&
                $3 > 215 && $4 > 215 && $5 > 215 { if (lo == "" || $1 < lo) lo = $1; if ($1 > hi) hi = $1 }
            END { print (lo == "" ? 0 : hi - lo + 1) }'
}

gone() { ! shown "$1"; }

# check <caption> <box id> <main window id>: the box's caption spans what the
# main window's title spans once it reads the same. The box is answered first,
# so that the main window's bar is the active one, drawn as the box's was.
check() {
    sleep 0.5 # the frame drawn
    local boxed whole
    boxed=$(title_span "$2")
    xdotool key Return
    await 5 "the box to close" gone "^$1\$"
    xprop -id "$3" -f _NET_WM_NAME 8u -set _NET_WM_NAME "$1"
    sleep 0.5
    whole=$(title_span "$3")
    echo "'$1': $boxed pixels in the box's title bar, $whole uncut"
    ((whole > 0)) || fail "no caption found in the main window's title bar"
    ((boxed == whole)) || fail "the box's caption '$1' is cut: $boxed of $whole pixels"
}

# The game's stop box, over a running game.
start_game "$(realpath "$1")"
xdotool mousemove --window "$wid" 23 23 click 1
sleep 0.5
xdotool mousemove --window "$wid" 754 21 click 1
check "ЗЛАТОХОД 2007" "$(window_of 10 '^ЗЛАТОХОД 2007$')" "$wid"
stop "$game"

# placecount's narrowest box, the one of all placements, which ends a run of
# one box a placement on the 2 x 2 field with one treasure: the run's one box,
# answered in place four times.
"$2" &
counter=$!
started+=("$counter")
wid=$(window_of 20 '^ Variants$')
sleep 0.5
xdotool mousemove --window "$wid" 100 231 click 1 # btnRazm
for _ in 1 2 3 4; do answer_box '^Variants$'; done
check "Variants" "$(window_of 10 '^Variants$')" "$wid"
stop "$counter"
echo "both boxes show their caption whole"
