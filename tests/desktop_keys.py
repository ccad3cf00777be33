#!/usr/bin/python3
"""Keys to a native Wayland client under mutter, as a remote desktop's user
gives them: a session of mutter's org.gnome.Mutter.RemoteDesktop, opened
before the program starts (mutter sets up its virtual keyboard as the session
starts), then, for every line read from standard input, the chord it names
pressed and released in order to the window with the focus ("ctrl+g"). It
prints "ready" once the session runs, "sent <chord>" after each chord, and
stops the session at the end of its input.

usage: desktop_keys.py < chords"""
import sys

from gi.repository import Gio, GLib

KEYSYMS = {"ctrl": 0xFFE3, "shift": 0xFFE1, "alt": 0xFFE9}
SESSION = "org.gnome.Mutter.RemoteDesktop.Session"


def main():
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)

    def call(path, interface, method, args=None, answer="()"):
        return bus.call_sync("org.gnome.Mutter.RemoteDesktop", path, interface, method, args,
                             GLib.VariantType(answer), Gio.DBusCallFlags.NONE, 10000, None).unpack()

    session = call("/org/gnome/Mutter/RemoteDesktop", "org.gnome.Mutter.RemoteDesktop", "CreateSession",
                   answer="(o)")[0]
    call(session, SESSION, "Start")
    print("ready", flush=True)
    for line in sys.stdin:
        chord = line.strip()
        if not chord:
            continue
        keys = [KEYSYMS.get(name, ord(name[0]) if len(name) == 1 else None) for name in chord.split("+")]
        if None in keys:
            print("FAIL: no key for %r" % chord, flush=True)
            sys.exit(1)
        for pressed, order in ((True, keys), (False, list(reversed(keys)))):
            for keysym in order:
                call(session, SESSION, "NotifyKeyboardKeysym", GLib.Variant("(ub)", (keysym, pressed)))
        print("sent " + chord, flush=True)
    call(session, SESSION, "Stop")


if __name__ == "__main__":
    main()
