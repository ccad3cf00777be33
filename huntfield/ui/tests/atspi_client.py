"""What the game's AT-SPI tests share: bounded waits that pump the client's event
loop, the walk over the accessible tree, the game in the registry and a press
through an accessible action. Every wait fails at once with what it awaited."""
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


def action_named(node, name):
    """Does node's action called name; fails if it offers none of that name."""
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if name not in names:
        fail("%s offers no action %r, only %r" % (node.name, name, names))
    action.doAction(names.index(name))


def named(app, role, name):
    """The first accessible of that role and name below app, or None."""
    return next((n for n in descendants(app, role) if n.name == name), None)
