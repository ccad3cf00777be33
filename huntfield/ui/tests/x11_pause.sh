#!/usr/bin/env bash
# The pause with real keys, in a real X server: a game started by mouse, a cell
# marked with Ctrl+click, then the Pause key covers the board (no sand or green
# of a cell left on it), the clock's text stands for 3 s, clicks on the cover do
# nothing, and the Pause key again shows the board exactly as it was while the
# clock runs on. Then P pauses, and on a Russian layout З, on P's key, resumes.
# Every wait is bounded; the game is stopped on every way out.
set -euo pipefail
source "$(dirname "$(realpath "$0")")/../../../tests/x11_support.sh"
need setxkbmap
start_game "$(realpath "$1")"
frame_of "$wid"
X=$CX Y=$CY # the client area on the screen

# shot <x> <y> <w> <h>: the raw pixels of that part of the client area.
shot() { import -window root -crop "$3x$4+$((X + $1))+$((Y + $2))" +repage rgb:-; }
board() { shot 4 48 600 600 | md5sum; }
clock() { shot 618 48 83 25 | md5sum; }
# Whether the board shows any cell: the sand of a closed cell or the green of a
# marked one, colours that no blend of the cover's yellow over its green makes.
cells_seen() {
    import -window root -crop "600x600+$((X + 4))+$((Y + 48))" +repage png:- |
        convert - -depth 8 -unique-colors txt:- | grep -qiE '#(CEAD73|00DF4A)'
}
covered() { ! cells_seen; }
changed_from() { [[ $("$1") != "$2" ]]; }
same_as() { [[ $("$1") == "$2" ]]; }

# A game, started by mouse, with cell (0, 3) marked: a mark never wins it.
initial_clock=$(clock)
xdotool mousemove --window "$wid" 23 23 click 1
cell=(206 397) # (0, 3) of the 4 x 4 board in its panel at (4, 48)
marked() {
    import -window root -crop "1x1+$((X + cell[0] + 24))+$((Y + 48 + 202 + 3 * 49 + 24))" +repage -depth 8 txt:- |
        grep -qi '#00DF4A'
}
for _ in $(seq 20); do
    xdotool mousemove --window "$wid" $((cell[0] + 24)) $((48 + 202 + 3 * 49 + 24))
    xdotool keydown ctrl click 1 keyup ctrl
    marked && break
    sleep 0.2
done
marked || fail "Ctrl+click did not mark (0, 3)"
await 5 "the clock to run" changed_from clock "$initial_clock"
# Away from the board, so that no hover changes what it shows.
xdotool mousemove --window "$wid" 700 400
sleep 0.3
before=$(board)
echo "game running, (0, 3) marked"

xdotool key Pause
await 5 "the Pause key to cover the board" covered
stood=$(clock)
sleep 3
[[ $(clock) == "$stood" ]] || fail "the clock's text changed during the pause"
echo "paused: board covered, the clock's text stood for 3 s"

# Clicks on the cover, plain and with Ctrl, where cells lie below it.
for spot in "230 274" "400 420" "300 300"; do
    read -r x y <<<"$spot"
    xdotool mousemove --window "$wid" "$x" "$y" click 1
    xdotool keydown ctrl click 1 keyup ctrl
done
xdotool mousemove --window "$wid" 700 400
sleep 0.5
covered || fail "a click on the cover uncovered the board"
[[ $(clock) == "$stood" ]] || fail "the clock's text changed after clicks on the cover"
echo "clicks on the cover did nothing"

xdotool key Pause
await 5 "the Pause key to show the board as it was" same_as board "$before"
await 3 "the clock to run on" changed_from clock "$stood"
echo "resumed: the board as it was, the clock running on"

xdotool key p
await 5 "P to cover the board" covered
setxkbmap -layout ru
xdotool key Cyrillic_ze
await 5 "З on a Russian layout to show the board as it was" same_as board "$before"
echo "P paused, З on a Russian layout resumed"
echo ok
