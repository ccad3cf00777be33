#!/usr/bin/python3
"""Reads placecount's counts chart over the AT-SPI bus once Ctrl+G has widened
the window: a table named "Число вариантов по числу кладов" with a row per
treasure count the field offers (2 on the 2 x 2 field, 18 once the side's track
bar is set to 6 through its value) and three cells a row: the count, its
placements with every digit, and the time a run would take; its description
says what the chart shows beside the current count's mark, the count grouped
and its time. On the 12 x 12 field, a screen reader's focus on a cell of the
row of 72 treasures and then Ctrl+C put every digit of C(144, 72) on the
clipboard, as xclip reads it. Every wait is bounded; a timeout names what was awaited and fails
at once."""
import math
import os
import subprocess
import sys

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.realpath(__file__)), "../../../tests"))
from atspi_client import descendants, fail, find_app, named, wait_for  # noqa: E402

TABLE = "Число вариантов по числу кладов"


def main():
    app = wait_for("placecount in the AT-SPI registry", lambda: find_app("placecount"), 30)
    table = wait_for("a table named %r" % TABLE, lambda: named(app, pyatspi.ROLE_TABLE, TABLE))
    wait_for("the chart to show after Ctrl+G",
             lambda: table.getState().contains(pyatspi.STATE_SHOWING))
    cells = table.queryTable()
    if (cells.nRows, cells.nColumns) != (2, 3):
        fail("the 2 x 2 field's table has %d rows and %d columns" % (cells.nRows, cells.nColumns))
    print("table %r: %d rows, %d columns" % (table.name, cells.nRows, cells.nColumns), flush=True)

    side = wait_for("the side's track bar",
                    lambda: named(app, pyatspi.ROLE_SLIDER, "Размеры поля"))
    side.queryValue().currentValue = 6
    wait_for(lambda: "18 rows on the 6 x 6 field, not %d" % table.queryTable().nRows,
             lambda: table.queryTable().nRows == 18)
    cells = table.queryTable()

    def row(index):
        return [cells.getAccessibleAt(index, column).name for column in range(3)]

    # The time comes once the rate has been measured, a moment after the start:
    # "около ..." on most machines, "меньше секунды" on one whose cores step
    # the 9,075,135,300 placements within a second.
    wait_for(lambda: "the last row's time, not %r" % row(17)[2],
             lambda: row(17)[2] and row(17)[2] != "время оценивается")
    last = row(17)
    if last[:2] != ["18", "9075135300"]:
        fail("the last row of the 6 x 6 field reads %s" % last)
    if row(0)[:2] != ["1", "36"]:
        fail("the first row of the 6 x 6 field reads %s" % row(0))
    print("row 18: " + " | ".join(last), flush=True)

    # The current count, 1 treasure on 6 x 6, beside its mark; the run's time
    # comes with the rate.
    wait_for(lambda: "the current count's label, not %r" % table.description,
             lambda: table.description.startswith("1 клад: 36, ")
             and "оценивается" not in table.description)
    print("current: " + table.description, flush=True)

    side.queryValue().currentValue = 12
    wait_for(lambda: "72 rows or more on the 12 x 12 field, not %d" % table.queryTable().nRows,
             lambda: table.queryTable().nRows >= 72)
    cells = table.queryTable()
    cell = cells.getAccessibleAt(71, 1)
    if not cell.queryComponent().grabFocus():
        fail("the cell of 72 treasures took no focus")

    def clipboard():
        said = subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True,
                              text=True, timeout=5)
        return said.stdout if said.returncode == 0 else ""

    subprocess.run(["xdotool", "key", "ctrl+c"], check=True, timeout=5)
    exact = str(math.comb(144, 72))
    wait_for(lambda: "the clipboard to hold C(144, 72) = %s, not %r" % (exact, clipboard()),
             lambda: clipboard() == exact)
    print("copied: " + exact, flush=True)
    print("PASS", flush=True)


if __name__ == "__main__":
    main()
