#!/usr/bin/env bash
# wayland_test.sh's look at the screen of its headless weston, through the
# screenshot tool weston offers in its debug mode. "before" takes a screenshot
# before the chooser opens; "open" one while it is open, and checks it against
# the first with chooser_look.py. Each time, the game must still have made only
# its one top-level window.
# usage: wayland_look.sh <the game's protocol log> <folder> before|open
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
log=$1 folder=$2 moment=$3
windows=$(grep -c 'get_toplevel(' "$log" || true)
if [[ $windows != 1 ]]; then
    echo "FAIL: the game has made $windows top-level windows, not 1"
    exit 1
fi
shots=$folder/shots-$moment
mkdir -p "$shots"
(cd "$shots" && weston-screenshooter)
convert "$(ls "$shots"/*.png | head -n 1)" -depth 8 "$folder/$moment.ppm"
if [[ $moment == open ]]; then
    /usr/bin/python3 "$here/chooser_look.py" "$folder/before.ppm" "$folder/open.ppm" wayland
fi
