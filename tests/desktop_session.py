#!/usr/bin/python3
"""What desktop_session.sh checks of a program over the AT-SPI bus, on either
platform: its window's title and client size; for the game, the treasure
chooser's place in the client area once the count button's press opened it,
64 x 350 at the place given (below the button), then a game started and a cell
opened;
for placecount, its counts chart once the window has widened for it (the
caller gives Ctrl+G), a table with a row per treasure count; or, with
"active", that its window has become the active one.
Every wait is bounded; a timeout names what was awaited and fails at once.

The chooser is also seen on the compositor's screenshots (desktop_screenshot.py)
before and while it is open, and checked by chooser_look.py: red blended over
the window, at its place in the client area, which lies at the given place on
the screen on X11 and is found by the window's colour on Wayland.

usage: desktop_session.py huntfield <chooser's x> <chooser's y> <compositor> <folder> [<client x> <client y>]
       desktop_session.py placecount [chart | active]"""
import os
import subprocess
import sys
import time

import pyatspi

HERE = os.path.dirname(os.path.realpath(__file__))
sys.path.insert(0, HERE)
from atspi_client import descendants, fail, find_app, named, press, action_named, wait_for  # noqa: E402

GAME = {"title": "  Златоход 2007.0", "size": (821, 652)}
COUNTER = {"title": " Variants", "size": (671, 274)}
CHOOSER = "Выберите число кладов на поле"
CHOOSER_SIZE = (64, 350)
NO_SCREENSHOTS = 3  # desktop_screenshot.py's status where the compositor gives none


def showing(node):
    return node is not None and node.getState().contains(pyatspi.STATE_SHOWING)


def extents(node):
    """Where node lies, in the coordinates its program gives: only differences
    between two of them mean anything on Wayland, where a client knows no
    place of its own on the screen."""
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def main_window(app, stated, widened=False):
    def top_level():
        return next((app.getChildAtIndex(i) for i in range(app.childCount)
                     if app.getChildAtIndex(i).name == stated["title"]), None)

    frame = wait_for(lambda: "the window titled %r among %r" % (stated["title"], [
        app.getChildAtIndex(i).name for i in range(app.childCount)]), top_level, 20)
    x, y, w, h = extents(frame)
    if not widened:
        print("window %r: client area %d x %d" % (frame.name, w, h), flush=True)
    if (w, h) != stated["size"] and not widened:
        fail("the client area is %d x %d, not %d x %d" % (w, h, *stated["size"]))
    return frame, (x, y)


def look(compositor, folder, moment, place, client):
    """A screenshot before the chooser opens; and while it is open, another, checked against the first."""
    shot = os.path.join(folder, moment + ".ppm")

    def take(path):
        python = os.environ.get("SCREENSHOT_PYTHON", sys.executable)
        status = subprocess.run([python, os.path.join(HERE, "desktop_screenshot.py"), compositor, path]).returncode
        if status == NO_SCREENSHOTS:
            return None
        if status:
            fail("no screenshot from %s" % compositor)
        with open(path, "rb") as f:
            return f.read()

    previous = take(shot)
    if previous is None:
        print("no screenshots from %s here: the chooser's place is read over AT-SPI alone" % compositor, flush=True)
        return

    if moment == "before":
        # The compositor may still be showing the window in: the screen is
        # taken once two screenshots a moment apart are the same.
        deadline = time.monotonic() + 10
        while True:
            time.sleep(0.3)
            now = take(shot)
            if now == previous:
                break
            if time.monotonic() > deadline:
                fail("the screen did not settle")
            previous = now
    if moment == "open":
        where = ["x11", *map(str, client), *map(str, place)] if client else ["wayland", *map(str, place)]
        checker = os.path.join(HERE, "../huntfield/ui/tests/chooser_look.py")
        if subprocess.run([sys.executable, checker, os.path.join(folder, "before.ppm"), shot, *where]).returncode:
            fail("the chooser does not look as it should on the screen")


def game(app, place_wanted, compositor, folder, client):
    frame, (x, y) = main_window(app, GAME)
    button = wait_for("the count button", lambda: named(app, pyatspi.ROLE_PUSH_BUTTON, "Число кладов"))
    look(compositor, folder, "before", place_wanted, client)
    press(button)
    chooser = wait_for("the chooser to show", lambda: next(
        (n for n in descendants(app) if n.name == CHOOSER and showing(n)), None))
    cx, cy, cw, ch = extents(chooser)
    place = (cx - x, cy - y, cw, ch)
    print("chooser at (%d, %d), %d x %d, in the client area" % place, flush=True)
    wanted = place_wanted + CHOOSER_SIZE
    if place != wanted:
        fail("the chooser lies at (%d, %d), %d x %d, not at (%d, %d), %d x %d" % (place + wanted))
    time.sleep(0.5)  # its first frame drawn whole and on the screen
    look(compositor, folder, "open", place_wanted, client)
    action_named(chooser, "Принять")
    wait_for("the chooser to close", lambda: not showing(chooser))

    press(wait_for("the start button", lambda: named(app, pyatspi.ROLE_PUSH_BUTTON, "Новая игра")))
    tables = wait_for("the board", lambda: descendants(app, pyatspi.ROLE_TABLE))
    grid = tables[0].queryTable()
    cell = grid.getAccessibleAt(0, 0)
    press(cell)
    opened = wait_for("the cell to open", lambda: (
        grid.getAccessibleAt(0, 0).name if "число" in grid.getAccessibleAt(0, 0).name else None))
    print("a game started; the first cell opened: %s" % opened, flush=True)


def counter(app, chart):
    frame, _ = main_window(app, COUNTER, chart)
    table = wait_for("the counts chart's table", lambda: named(
        app, pyatspi.ROLE_TABLE, "Число вариантов по числу кладов"))
    if not chart:
        return
    wait_for("the chart to show", lambda: showing(table), 20)
    x, y, w, h = extents(frame)
    rows = table.queryTable().nRows
    print("chart shown: window %d x %d, a table of %d rows" % (w, h, rows), flush=True)
    if w <= COUNTER["size"][0] or rows != 2:
        fail("the chart of the 2 x 2 field shows %d rows in a window %d wide" % (rows, w))


def active(app):
    """Waits until placecount's window is the active one, as Qt has it."""
    frame, _ = main_window(app, COUNTER, True)
    wait_for("placecount's window to be active", lambda: frame.getState().contains(pyatspi.STATE_ACTIVE), 20)


def main():
    program = sys.argv[1]
    app = wait_for("%s in the AT-SPI registry" % program, lambda: find_app(program), 30)
    if program == "huntfield":
        args = sys.argv[2:]
        client = tuple(map(int, args[4:6])) if len(args) > 4 else None
        game(app, (int(args[0]), int(args[1])), args[2], args[3], client)
    else:
        mode = sys.argv[2] if len(sys.argv) > 2 else ""
        if mode == "active":
            active(app)
        else:
            counter(app, mode == "chart")
    print("ok", flush=True)


if __name__ == "__main__":
    main()
