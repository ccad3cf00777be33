#!/usr/bin/python3
"""Plays the default 4 x 4 game through the AT-SPI bus alone: finds the game in
the registry and reads its cells by name; opens the treasure chooser with the
count button's press, sets its slider to 3 through the accessible value and
accepts with the chooser's action "Принять"; starts the game with the start
button's action and opens closed cells with their action until the win box
comes up; reads the numbers the opened cells give, reads the win box and closes
it; then opens the help window. A command given as arguments (a look at the screen) runs with the argument
"before" right before the chooser opens and with "open" while it is open; both
runs must succeed."""
import os
import subprocess
import sys

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.realpath(__file__)), "../../../tests"))
from atspi_client import descendants, fail, find_app, named, press, action_named, wait_for  # noqa: E402

TREASURES = 3
CHOOSER = "Выберите число кладов на поле"


def showing(node):
    return node is not None and node.getState().contains(pyatspi.STATE_SHOWING)


def run_look(look, moment):
    if look:
        status = subprocess.run(look + [moment]).returncode
        if status != 0:
            fail("the look at the screen %s the chooser opened failed (status %d)"
                 % ("before" if moment == "before" else "once", status))


def choose_treasures(app, look):
    """Opens the chooser by a press, with a look before and while it is open,
    sets it to TREASURES and accepts."""
    button = wait_for("the count button", lambda: named(app, pyatspi.ROLE_PUSH_BUTTON, "Число кладов"))
    run_look(look, "before")
    press(button)
    slider = wait_for("the chooser's slider to show", lambda: next(
        (s for s in descendants(app, pyatspi.ROLE_SLIDER) if s.name == "Число кладов" and showing(s)), None))
    value = slider.queryValue()
    if (value.minimumValue, value.maximumValue, value.currentValue) != (1, 4, 1):
        fail("the chooser's slider reads %g in %g..%g" % (value.currentValue, value.minimumValue, value.maximumValue))
    print("chooser open: slider %s at %g of %g..%g" % (slider.name, value.currentValue,
                                                      value.minimumValue, value.maximumValue), flush=True)
    run_look(look, "open")

    value.currentValue = float(TREASURES)
    wait_for("the slider to stand at %d" % TREASURES, lambda: slider.queryValue().currentValue == TREASURES)
    chooser = wait_for("the chooser", lambda: next((n for n in descendants(app) if n.name == CHOOSER), None))
    action_named(chooser, "Принять")
    wait_for("the chooser to close", lambda: not showing(slider))
    wait_for("the count to read Спрятано кладов: %d" % TREASURES, lambda: named(
        app, pyatspi.ROLE_LABEL, "Спрятано кладов: %d" % TREASURES))
    print("chose %d treasures" % TREASURES, flush=True)


def main():
    look = sys.argv[1:]
    heard = set()  # the names of the objects whose name change was announced

    def listen(event):
        try:
            heard.add(event.source.name)
        except Exception:
            pass

    app = wait_for("the game in the AT-SPI registry", lambda: find_app("huntfield"), 30)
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

    choose_treasures(app, look)

    start = wait_for("the start button", lambda: named(app, pyatspi.ROLE_PUSH_BUTTON, "Новая игра"))
    press(start)
    wait_for("the move count to read Ход 0 after the start", lambda: any(
        l.name == "Ход 0" for l in descendants(app, pyatspi.ROLE_LABEL)))

    def win_box():
        for node in descendants(app):
            if node.getRole() in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG) and node.name == "ЗЛАТОХОД 2007":
                return node
        return None

    # Opens every closed cell in turn; the last treasure ends the game on its box.
    numbers = {}
    found = 0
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
                found += 1
            if found == TREASURES:
                box = wait_for("the win box", win_box)
                break
        if box is not None:
            break
    if box is None:
        fail("every cell opened and no win box")

    texts = [l.name for l in descendants(box, pyatspi.ROLE_LABEL)] + [box.description]
    print("win box: " + " | ".join(t for t in texts if t), flush=True)
    won = "Вы нашли все клады! (%d)" % TREASURES
    if won not in texts:
        fail("the win box does not read %r" % won)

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

    # The help window, by the press of its button.
    press(wait_for("the help button", lambda: named(app, pyatspi.ROLE_PUSH_BUTTON, "Справка")))
    wait_for("the help window", lambda: any(
        n.name == "Златоход - справка" and showing(n) for n in descendants(app)))
    print("help window shown", flush=True)
    print("ok", flush=True)


if __name__ == "__main__":
    main()
