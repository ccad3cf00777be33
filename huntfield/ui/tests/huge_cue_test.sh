#!/usr/bin/env bash
# A cue file far larger than any cue, as a player could put it in place: the
# built game, in a real X server, with a 2 GB wav/click2.wav beside its other
# cues. Its openings go on as ever, each asking for that cue, and the game's
# memory stays small: the file is refused unread.
# Usage: huge_cue_test.sh <game program>
set -euo pipefail
source "$(dirname "$(realpath "$0")")/../../../tests/x11_support.sh"
program=$(realpath "$1")
limit_kb=$((150 * 1024))

mkdir "$work/play" "$work/play/wav"
for cue in "$(dirname "$program")"/wav/*.wav; do ln -s "$cue" "$work/play/wav/"; done
rm "$work/play/wav/click2.wav"
# A valid header whose data chunk claims the whole file, then zeros: sparse, so
# it takes no room on the disk.
printf 'RIFF\xff\xff\xff\x7fWAVEfmt \x10\x00\x00\x00\x01\x00\x01\x00\x22\x56\x00\x00\x44\xac\x00\x00\x02\x00\x10\x00data\xd3\xff\xff\x7f' \
    >"$work/play/wav/click2.wav"
truncate -s 2G "$work/play/wav/click2.wav"

cd "$work/play"
export QT_QPA_PLATFORM=xcb
"$program" &
started+=($!)
game=$!
wid=$(window_of 20 '^  Златоход 2007\.0$')

# The start button, then every cell of the 4 x 4 board but one, a click each
# 0.2 s; a win's box is answered and the game started again.
click() { xdotool mousemove --window "$wid" "$1" "$2" click 1; }
click 23 23
for i in $(seq 0 14); do
    sleep 0.2
    if shown '^ЗЛАТОХОД 2007$'; then
        xdotool key --clearmodifiers Return
        sleep 0.2
        click 23 23
        sleep 0.2
    fi
    click $((206 + 49 * (i % 4) + 24)) $((250 + 49 * (i / 4) + 24))
done
sleep 0.5
alive "$game" || fail "the game ended"
# The last opening was taken: its cell is no longer closed sand, or it won.
frame_of "$wid"
shown_cell=$(import -window root -crop "1x1+$((CX + 206 + 49 * 2 + 5))+$((CY + 250 + 49 * 3 + 5))" \
    +repage png:- | convert - -format '%[hex:p{0,0}]' info:)
[[ $shown_cell != CEAD73 ]] || shown '^ЗЛАТОХОД 2007$' || fail "the last click opened nothing"
peak=$(awk '/^VmHWM:/ { print $2 }' "/proc/$game/status")
echo "peak memory ${peak} kB (limit ${limit_kb} kB)"
((peak < limit_kb)) || fail "the game's memory reached ${peak} kB"
echo "ok"
