"""What the AT-SPI tests of both programs share: bounded waits that pump the
client's event loop and end as soon as the program under test has ended (its
process id in PROGRAM_PID), the walk over the accessible tree, a program in the
registry by name, and presses through accessible actions. Every wait fails at
once with what it awaited."""
import os
import sys
import time

import pyatspi
from gi.repository import GLib

STEP_TIMEOUT = 10.0


def fail(message):
    print("FAIL: " + message, flush=True)
    sys.exit(1)


def program_alive():
    """Whether the program the script was started for still runs (not a zombie)."""
    pid = os.environ.get("PROGRAM_PID")
    if not pid:
        return True
    try:
        with open("/proc/%s/stat" % pid) as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False


def pump():
    """Hands the client's queued events to their listeners."""
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_for(what, probe, timeout=STEP_TIMEOUT):
    """Calls probe until it answers something true; pumps the event loop between.
    what names what is awaited: a string, or a function that says it at the time."""
    def said():
        return what() if callable(what) else what

    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if not program_alive():
            fail("the program ended while waiting for " + said())
        try:
            found = probe()
        except Exception:  # the tree changes under the client while it reads
            found = None
        if found:
            return found
        pump()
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


def find_app(name):
    """The running program of that name in the registry, or None."""
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == name:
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
