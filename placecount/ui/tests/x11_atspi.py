#!/usr/bin/python3
"""Works placecount through the AT-SPI bus alone, as a screen reader user would:
reads the names of all its controls; makes a 3 x 3 run with 2 treasures (the
track bars set through their values, the one-at-a-time box ticked off, the
button pressed through its action) and hears the count; reads the log's rows,
first on screen and then scrolled to its end, and every cell of the grid;
moves the log's current row by focus and by the keyboard; reads a box of a
one-at-a-time run while the window behind it stays readable, and stops the run
there; reads the progress of a run too long to finish and cancels it.
Every wait is bounded; a timeout names what was awaited and fails at once.

With --screen-reader-on it only tells the accessibility bus that a screen
reader runs, as one does when it starts."""
import os
import sys

import pyatspi
from gi.repository import Gio, GLib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.realpath(__file__)), "../../../tests"))
from atspi_client import descendants, fail, find_app, wait_for  # noqa: E402

COMMANDS = ["Разместить клады", "Число вариантов", "Стереть", "На один клад больше",
            "На один клад меньше"]


def screen_reader_on():
    """Sets the bus's flag that a screen reader runs: ScreenReaderEnabled where
    the bus has it; newer buses (Debian testing's at-spi2-core 2.62) have
    dropped it, and a screen reader there sets IsEnabled, the flag they keep."""
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)

    def call(method, arguments):
        return bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties",
                             method, arguments, None, Gio.DBusCallFlags.NONE, 10000, None)

    offered = call("GetAll", GLib.Variant("(s)", ("org.a11y.Status",))).unpack()[0]
    flag = "ScreenReaderEnabled" if "ScreenReaderEnabled" in offered else "IsEnabled"
    call("Set", GLib.Variant("(ssv)", ("org.a11y.Status", flag, GLib.Variant("b", True))))
    print("the bus's %s set" % flag)


def children(node):
    return [node.getChildAtIndex(i) for i in range(node.childCount)]


def has_state(node, state):
    return node.getState().contains(state)


def act(node, *names):
    """Runs the first action of node whose name is one of names."""
    action = node.queryAction()
    offered = [action.getName(i) for i in range(action.nActions)]
    for i, name in enumerate(offered):
        if name in names:
            action.doAction(i)
            return
    fail("%r offers the actions %s, none of %s" % (node.name, offered, names))


def main():
    heard = []  # (event type, source) of the announcements, asked nothing yet

    def listen(event):
        heard.append((event.type, event.source))

    def was_heard(kind, name):
        for event_type, source in heard:
            try:
                if event_type == kind and source.name == name:
                    return True
            except Exception:  # a source gone since
                pass
        return False

    app = wait_for("placecount in the AT-SPI registry", lambda: find_app("placecount"), 30)
    print("found the program: " + app.name, flush=True)
    # Listening starts once the program is on the bus: it then hears of the new
    # listener, while one registered before it started can be missed.
    pyatspi.Registry.registerEventListener(listen, "object:property-change:accessible-name",
                                           "object:state-changed:focused")

    def window():
        frames = [f for f in children(app) if f.getRole() in (pyatspi.ROLE_FRAME,
                                                              pyatspi.ROLE_WINDOW)
                  and f.name == " Variants"]
        return frames[0] if frames else None

    main_window = wait_for("the window ' Variants'", window)

    def named(role, name, under=None):
        for node in descendants(under or main_window, role):
            if node.name == name:
                return node
        return None

    def need(role, name, under=None):
        return wait_for("%s named %r" % (role, name), lambda: named(role, name, under))

    # Every control says in words what it is; no symbol stands for a name.
    buttons = {name: need(pyatspi.ROLE_PUSH_BUTTON, name) for name in COMMANDS}
    side = need(pyatspi.ROLE_SLIDER, "Размеры поля")
    treasures = need(pyatspi.ROLE_SLIDER, "Число кладов")
    one_at_a_time = need(pyatspi.ROLE_CHECK_BOX, "Показывать по 1 размещению")
    log = need(pyatspi.ROLE_LIST, "Журнал")
    grid_node = need(pyatspi.ROLE_TABLE, "Последнее размещение")
    counts = [n for n in descendants(main_window) if n.name.startswith("Число вариантов")
              and n.getRole() not in (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TABLE)]
    count_names = sorted(n.name for n in counts)
    if count_names != ["Число вариантов приближённо: 0", "Число вариантов: 0"]:
        fail("the count fields read %s" % count_names)
    exact = next(n for n in counts if n.name == "Число вариантов: 0")
    for node in descendants(main_window):
        role = node.getRole()
        if role in (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_SLIDER, pyatspi.ROLE_CHECK_BOX,
                    pyatspi.ROLE_LIST, pyatspi.ROLE_TABLE, pyatspi.ROLE_TEXT,
                    pyatspi.ROLE_ENTRY):
            if not any(c.isalpha() for c in node.name):
                fail("a %s is named %r" % (node.getRoleName(), node.name))
    if (side.queryValue().currentValue, treasures.queryValue().currentValue) != (2, 1):
        fail("the track bars start at %s and %s" % (side.queryValue().currentValue,
                                                    treasures.queryValue().currentValue))
    if log.description != "В журнале 0 строк":
        fail("the empty log is described as %r" % log.description)
    print("controls: " + ", ".join(
        [*COMMANDS, side.name, treasures.name, one_at_a_time.name, log.name, grid_node.name,
         *count_names]), flush=True)

    # A 3 x 3 run with 2 treasures, made through AT-SPI alone.
    side.queryValue().currentValue = 3
    treasures.queryValue().currentValue = 2
    need(pyatspi.ROLE_LABEL, "3 x 3")
    need(pyatspi.ROLE_LABEL, "2")
    act(one_at_a_time, "Toggle", "Press")
    wait_for("the box to be ticked off", lambda: not has_state(one_at_a_time,
                                                               pyatspi.STATE_CHECKED))
    act(buttons["Разместить клады"], "Press")
    wait_for("the exact count to read 36", lambda: exact.name == "Число вариантов: 36")
    wait_for("the count's new value announced", lambda: was_heard(
        "object:property-change:accessible-name", "Число вариантов: 36"))
    print("count: " + exact.name, flush=True)

    # The log: the rows on screen, each named by its line, then its end.
    lines = 36 * 7 - 8  # the entries with a treasure in cell 0 have no split line
    wait_for(lambda: "the log described as %d lines, not %r" % (lines, log.description),
             lambda: log.description == "В журнале %d строки" % lines)
    rows = [r.name for r in children(log)]
    first_entry = ["Вариант: 1", "XX.", "...", "...", "", ""]
    if rows[:6] != first_entry or not 10 <= len(rows) <= 20:
        fail("the log's rows on screen read %s" % rows)
    print("log on screen: %d rows from %r" % (len(rows), rows[0]), flush=True)

    def last_row():
        shown = children(log)
        return shown[-1] if shown else None

    for _ in range(lines):
        if last_row().description == "Строка %d из %d" % (lines, lines):
            break
        act(log, "Next Page")
    else:
        fail("paging never reached the log's last line")
    rows = [r.name for r in children(log)]
    last_entry = ["Вариант: 36", "...", "...", ".XX", "", "9 = 7+1+1", ""]
    if rows[-7:] != last_entry:
        fail("the log's last rows read %s" % rows[-7:])
    print("log at its end: " + " / ".join(rows[-7:]), flush=True)

    # The grid: the last placement on the 3 x 3 field, the rest outside it.
    grid = grid_node.queryTable()
    if (grid.nRows, grid.nColumns) != (12, 12):
        fail("the grid is %d x %d" % (grid.nRows, grid.nColumns))
    for row in range(12):
        for column in range(12):
            if row < 3 and column < 3:
                mark = "клад" if (column, row) in ((1, 2), (2, 2)) else "пусто"
            else:
                mark = "вне поля"
            expected = "Столбец %d, строка %d, %s" % (column + 1, row + 1, mark)
            name = grid.getAccessibleAt(row, column).name
            if name != expected:
                fail("grid cell (%d, %d) reads %r, not %r" % (column, row, name, expected))
    print("grid: " + ", ".join(grid.getAccessibleAt(2, c).name for c in range(3)), flush=True)

    # The keyboard: focus on a row makes it current; Up moves to the row above,
    # and a screen reader hears each.
    target = children(log)[-2]
    target.queryComponent().grabFocus()
    wait_for("the focus on the row '9 = 7+1+1'", lambda: was_heard(
        "object:state-changed:focused", "9 = 7+1+1") and has_state(target, pyatspi.STATE_FOCUSED))
    pyatspi.Registry.generateKeyboardEvent(0xff52, None, pyatspi.KEY_SYM)  # Up
    wait_for("the focus on the row above after Up", lambda: was_heard(
        "object:state-changed:focused", "") and any(
            r.name == "" and r.description == "Строка %d из %d" % (lines - 2, lines)
            and has_state(r, pyatspi.STATE_FOCUSED) for r in children(log)))
    print("keyboard: focus followed to row %d" % (lines - 2), flush=True)
    # Runs announce much; a client that asks about every event would lag behind.
    pyatspi.Registry.deregisterEventListener(listen, "object:property-change:accessible-name",
                                             "object:state-changed:focused")

    # A run one placement at a time: its box is read while the window behind
    # it stays readable, and "Остановить" there ends the run.
    act(one_at_a_time, "Toggle", "Press")
    wait_for("the box ticked", lambda: has_state(one_at_a_time, pyatspi.STATE_CHECKED))
    side.queryValue().currentValue = 2
    need(pyatspi.ROLE_LABEL, "2 x 2")
    act(buttons["Разместить клады"], "Press")

    def box():
        for node in children(app):
            if node.getRole() in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG) \
                    and node.name == "Variants" and has_state(node, pyatspi.STATE_SHOWING):
                return node
        return None

    first_box = wait_for("the first box", box)
    texts = [n.name for n in descendants(first_box, pyatspi.ROLE_LABEL)] + \
        [first_box.description]
    box_buttons = sorted(b.name for b in descendants(first_box, pyatspi.ROLE_PUSH_BUTTON))
    if "Вариант: 1" not in texts or box_buttons != ["OK", "Остановить"]:
        fail("the box reads %s with the buttons %s" % (texts, box_buttons))
    readable = [need(pyatspi.ROLE_LABEL, name) for name in ("Размеры поля", "2 x 2")] + \
        [log, grid_node, exact]
    for node in readable:
        if not has_state(node, pyatspi.STATE_ENABLED):
            fail("%r is disabled while the box is up" % node.name)
    for name, button in buttons.items():
        if has_state(button, pyatspi.STATE_ENABLED):
            fail("%r takes commands while the box is up" % name)
    print("box: %s, buttons %s; the window behind it readable" % (
        [t for t in texts if t], box_buttons), flush=True)
    act(named(pyatspi.ROLE_PUSH_BUTTON, "Остановить", first_box), "Press")
    wait_for("the box to close", lambda: box() is None)
    wait_for("the commands back", lambda: has_state(buttons["Разместить клады"],
                                                   pyatspi.STATE_ENABLED))
    if exact.name != "Число вариантов: 36":
        fail("a stopped run changed the count to %r" % exact.name)
    print("stopped at the box; the count still reads 36", flush=True)

    # A run too long to finish: its progress is read, and "Отмена" ends it.
    act(one_at_a_time, "Toggle", "Press")
    wait_for("the box ticked off", lambda: not has_state(one_at_a_time,
                                                         pyatspi.STATE_CHECKED))
    side.queryValue().currentValue = 12
    treasures.queryValue().currentValue = 72
    need(pyatspi.ROLE_LABEL, "72")
    act(buttons["Разместить клады"], "Press")

    def progress():
        dialog = box()
        if dialog is None:
            return None
        bar = named(pyatspi.ROLE_PROGRESS_BAR, "Ход перебора", dialog)
        done = [n.name for n in descendants(dialog, pyatspi.ROLE_LABEL)
                if n.name.startswith("Размещено ")]
        return (dialog, done[0]) if bar is not None and done else None

    dialog, done = wait_for("the progress", progress, 20)
    print("progress: " + done, flush=True)
    act(named(pyatspi.ROLE_PUSH_BUTTON, "Отмена", dialog), "Press")
    wait_for("the progress to close", lambda: box() is None)
    print("ok", flush=True)


if __name__ == "__main__":
    if sys.argv[1:] == ["--screen-reader-on"]:
        screen_reader_on()
    else:
        main()
