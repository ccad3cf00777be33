#!/usr/bin/env python3
"""Plays the game in its real window with real clicks, at a player's paces.

    real_sound_play.py WINDOW_ID ACTION_LOG [--count-set] [PACE:CLICKS ...]

The game must show its 4 x 4 board. Unless --count-set says it was done
before, the script sets the treasure count to 4 from the keyboard (F4, End,
Enter), which needs no game running. Then it plays games of at most three
openings each, the first starting with its first click, so that no game is
ever won and no box comes up: each start button click asks for one cue
("newgame") and each opening one ("click2", or "buljk" at once after it for a
treasure). The paces are PACE seconds between CLICKS clicks, one after
another; by default one click every 0.3 s, every 0.9 s and every 2.5 s, then
one click after 6 s of quiet.

Every click is written to ACTION_LOG as "<kind> <ms>", kind "start" or "open",
ms on the monotonic clock, taken just before the click is sent.
"""

import os
import subprocess
import sys
import time

PACES = [(0.3, 12), (0.9, 8), (2.5, 5), (6.0, 1)]  # seconds between clicks, clicks, by default
START = (23, 23)  # the start button, in the window's client area


def cell_centre(col, row):
    # The 4 x 4 board's first cell is at (206, 250), 49 pixels a cell.
    return 206 + 49 * col + 24, 250 + 49 * row + 24


# Keys go as a keyboard sends them: xdotool adds Alt to F1 to F12 under newer
# keymaps, and Alt+F4 would leave the count as it was.
PRESS_KEY = os.path.join(os.path.dirname(os.path.realpath(__file__)), "../../../tests/press_key.py")


def xdotool(*args):
    subprocess.run(["xdotool", *map(str, args)], check=True)


def press(*keys):
    subprocess.run([sys.executable, PRESS_KEY, *keys], check=True)


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    window, log_path, *rest = sys.argv[1:]
    count_set = "--count-set" in rest
    try:
        paces = [(float(p), int(n)) for p, n in (a.split(":") for a in rest if a != "--count-set")]
    except ValueError:
        sys.exit(__doc__)
    paces = paces or PACES

    xdotool("windowfocus", "--sync", window)
    if not count_set:
        press("F4")
        time.sleep(0.5)
        press("End", "Return")
        time.sleep(0.5)

    # Each game opens the first three cells of its top row, then a new game
    # starts: with four treasures hidden, no game is ever won.
    opened_in_game = 3
    actions = []
    due = time.monotonic() + 0.5
    for pace, clicks in paces:
        for _ in range(clicks):
            due += pace
            time.sleep(max(0.0, due - time.monotonic()))
            if opened_in_game == 3:
                kind, (x, y) = "start", START
                opened_in_game = 0
            else:
                kind, (x, y) = "open", cell_centre(opened_in_game, 0)
                opened_in_game += 1
            xdotool("mousemove", "--window", window, x, y)
            actions.append(f"{kind} {time.monotonic() * 1000:.1f}")
            xdotool("click", "1")
    time.sleep(1.5)  # the last cue's whole length
    with open(log_path, "w") as log:
        log.write("\n".join(actions) + "\n")


if __name__ == "__main__":
    main()
