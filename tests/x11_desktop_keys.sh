#!/usr/bin/env bash
# What a desktop user expects of both programs, in a real X server with real
# keys: placecount's window carries its icon (_NET_WM_ICON) at every size the
# package ships, pixel for pixel, and Ctrl+Q quits it with status 0; the game's
# help window opens on F1 and closes on Escape, and again on Ctrl+W, while the
# game plays on.
# usage: x11_desktop_keys.sh <huntfield> <placecount> <placecount's icon folder>
set -euo pipefail
source "$(dirname "$(realpath "$0")")/x11_support.sh"
need python3
huntfield=$(realpath "$1")
placecount=$(realpath "$2")
icons=$(realpath "$3")
export QT_QPA_PLATFORM=xcb

# The window's icons against the shipped files: xprop's cardinals of each
# image (width, height, then ARGB pixels) against the file's RGBA, the colour
# of a fully transparent pixel left out.
check_icons() { # window id
    local files=("$icons"/placecount-*.png) file
    for file in "${files[@]}"; do
        convert "$file" -depth 8 rgba:"$work/$(basename "$file" .png).rgba"
    done
    xprop -id "$1" -notype 32c _NET_WM_ICON >"$work/icon.txt"
    python3 - "$work/icon.txt" "$work" <<'EOF'
import pathlib, sys
text = pathlib.Path(sys.argv[1]).read_text()
if "=" not in text:
    sys.exit("the window has no _NET_WM_ICON")
values = [int(v) for v in text.split("=", 1)[1].replace("\n", "").split(",")]
shown = {}
i = 0
while i + 2 <= len(values):
    w, h = values[i], values[i + 1]
    shown[w] = values[i + 2:i + 2 + w * h]
    i += 2 + w * h
shipped = {}
for raw in pathlib.Path(sys.argv[2]).glob("placecount-*.rgba"):
    shipped[int(raw.stem.split("-")[1])] = raw.read_bytes()
if sorted(shown) != sorted(shipped):
    sys.exit(f"icon sizes {sorted(shown)}, shipped {sorted(shipped)}")
for size, pixels in sorted(shipped.items()):
    for n, argb in enumerate(shown[size]):
        r, g, b, a = pixels[4 * n:4 * n + 4]
        want = (a << 24 | r << 16 | g << 8 | b) if a else 0
        got = argb if argb >> 24 else 0
        # Qt keeps an icon with its colours multiplied by its alpha, and takes
        # them back for the window manager: where a pixel is partly seen
        # through, a colour may come back one step off.
        near = got >> 24 == a and 0 < a < 255 and all(
            abs((got >> s & 255) - (want >> s & 255)) <= 1 for s in (0, 8, 16))
        if got != want and not near:
            sys.exit(f"icon {size}: pixel {n % size},{n // size} is {got:08x}, shipped {want:08x}")
print("icon sizes", " ".join(str(s) for s in sorted(shown)), "as shipped")
EOF
}

"$placecount" &
counter=$!
started+=("$counter")
wid=$(window_of 20 '^ Variants$')
check_icons "$wid" || fail "placecount's window icon is not the one shipped"
xdotool windowfocus --sync "$wid"
xdotool key ctrl+q
await 5 "Ctrl+Q to end placecount" ended "$counter"
status=0
wait "$counter" || status=$?
((status == 0)) || fail "placecount ended with status $status after Ctrl+Q"
echo "placecount: Ctrl+Q quit it with status 0"

start_game "$huntfield"
help_shown() { shown '^Златоход - справка$'; }
for close in Escape ctrl+w; do
    xdotool windowfocus --sync "$wid"
    "$(dirname "$(realpath "$0")")/press_key.py" F1
    help=$(window_of 10 '^Златоход - справка$')
    xdotool windowfocus --sync "$help"
    xdotool key "$close"
    await 5 "$close to close the help window" eval '! help_shown'
    alive "$game" || fail "the game ended with its help window"
    echo "huntfield: $close closed the help window"
done
echo ok
