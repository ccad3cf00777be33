#!/usr/bin/python3
"""Plays the default 4 x 4 game with one treasure through the AT-SPI bus alone:
finds the game in the registry, starts it with the start button's action, reads
each cell by name, opens closed cells with their action until the win box comes
up, reads the numbers the opened cells give, reads the win box and closes it.
Every wait is bounded; a timeout names what was awaited and fails at once."""
import os
import sys
import time

import pyatspi
from gi.repository import GLib

STEP_TIMEOUT = 10.0


def fail(message):
    print("FAIL: " + message, flush=True)
    sys.exit(1)


def game_alive():
    """Whether the game the script was started for still runs (not a zombie)."""
    pid = os.environ.get("GAME_PID")
    if not pid:
        return True
    try:
        with open("/proc/%s/stat" % pid) as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False


def wait_for(what, probe, timeout=STEP_TIMEOUT):
    """Calls probe until it answers something true; pumps the event loop between.
    what names what is awaited: a string, or a function that says it at the time."""
    def said():
        return what() if callable(what) else what

    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if not game_alive():
            fail("the game ended while waiting for " + said())
        try:
            found = probe()
        except Exception:  # the tree changes under the client while it reads
            found = None
        if found:
            return found
        context = GLib.MainContext.default()
        while context.pending():
            context.iteration(False)
        time.sleep(0.05)
    fail("timed out waiting for " + said())


def descendants(node, role=None):
    """Every accessible below node (depth first), optionally of one role."""
    out = []
    stack = [node]
    while stack:
        current = stack.pop()
        for i in range(current.childCount):
            child = current.getChildAtIndex(i)
            if child is None:
                continue
            if role is None or child.getRole() == role:
                out.append(child)
            stack.append(child)
    return out


def find_app():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "huntfield":
            return app
    return None


def press(node):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) in ("Press", "press", "click"):
            action.doAction(i)
            return
    action.doAction(0)


def main():
    heard = set()  # the names of the objects whose name change was announced

    def listen(event):
        try:
            heard.add(event.source.name)
        except Exception:
            pass

    app = wait_for("the game in the AT-SPI registry", find_app, 30)
    print("found the game: " + app.name, flush=True)
    # Listening starts once the game is on the bus: the game then hears of the
    # new listener, while one registered before it started can be missed in the
    # race between the game asking for listeners and subscribing to new ones.
    pyatspi.Registry.registerEventListener(listen, "object:property-change:accessible-name")

    def board():
        tables = descendants(app, pyatspi.ROLE_TABLE)
        return tables[0] if tables else None

    table = wait_for("the board as a table", board)
    grid = table.queryTable()
    if (grid.nRows, grid.nColumns) != (4, 4):
        fail("the board is %d x %d" % (grid.nRows, grid.nColumns))
    print("board: %s, %d rows x %d columns" % (table.name, grid.nRows, grid.nColumns), flush=True)

    def cell(col, row):
        return grid.getAccessibleAt(row, col)

    first = cell(1, 2).name
    if first != "Столбец 2, строка 3, закрыта":
        fail("cell (1, 2) is named %r" % first)

    start = wait_for("the start button", lambda: next(
        (b for b in descendants(app, pyatspi.ROLE_PUSH_BUTTON) if b.name == "Новая игра"), None))
    press(start)
    wait_for("the move count to read Ход 0 after the start", lambda: any(
        l.name == "Ход 0" for l in descendants(app, pyatspi.ROLE_LABEL)))

    def win_box():
        for node in descendants(app):
            if node.getRole() in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG) and node.name == "ЗЛАТОХОД 2007":
                return node
        return None

    # Opens every closed cell in turn; the one treasure ends the game on its box.
    numbers = {}
    box = None
    for row in range(4):
        for col in range(4):
            target = cell(col, row)
            if not target.name.endswith("закрыта"):
                continue
            press(target)
            shown = wait_for("cell (%d, %d) to open" % (col, row), lambda: (
                cell(col, row).name if "число" in cell(col, row).name else None))
            numbers[(col, row)] = shown
            print("opened (%d, %d): %s" % (col, row, shown), flush=True)
            if "сокровище" in shown:
                box = wait_for("the win box", win_box)
                break
        if box is not None:
            break
    if box is None:
        fail("every cell opened and no win box")

    texts = [l.name for l in descendants(box, pyatspi.ROLE_LABEL)] + [box.description]
    print("win box: " + " | ".join(t for t in texts if t), flush=True)
    if not any(t == "Вы нашли все клады! (1)" for t in texts):
        fail("the win box does not read 'Вы нашли все клады! (1)'")

    # Every opened cell's number was announced by a name change; events come
    # over the bus after the tree reads them, so they are waited for.
    def unheard():
        missing = [n for n in numbers.values() if n not in heard]
        if not any(name.startswith("Ход ") for name in heard):
            missing.append("the move count")
        return missing

    wait_for(lambda: "a name change for " + ", ".join(unheard()), lambda: not unheard(), 10)

    ok = wait_for("the box's OK button", lambda: next(iter(descendants(box, pyatspi.ROLE_PUSH_BUTTON)), None))
    press(ok)
    wait_for("the win box to close", lambda: win_box() is None)
    print("ok", flush=True)


if __name__ == "__main__":
    main()
