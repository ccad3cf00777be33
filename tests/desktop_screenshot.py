#!/usr/bin/python3
"""A screenshot of the whole screen of a desktop's compositor, as its own
D-Bus interfaces give it, written as a binary PPM.
KWin: org.kde.KWin.ScreenShot2, which answers a client whose menu entry names
the interface in X-KDE-DBUS-Restricted-Interfaces; the image comes raw down a
pipe. mutter: a screen cast of its monitor (org.gnome.Mutter.ScreenCast),
one frame of which GStreamer's pipewiresrc takes from PipeWire.

Exits with status 3 where the compositor offers no screenshots (KWin 6
compositing without OpenGL).

usage: desktop_screenshot.py kwin|mutter <out.ppm>"""
import os
import subprocess
import sys
import time

import numpy as np
from gi.repository import Gio, GLib

TIMEOUT_MS = 10000
# The status that says the compositor gives no screenshots at all.
NO_SCREENSHOTS = 3


def fail(message):
    print("FAIL: " + message, flush=True)
    sys.exit(1)


def write_ppm(path, rgb):
    height, width, _ = rgb.shape
    with open(path, "wb") as f:
        f.write(b"P6\n%d %d\n255\n" % (width, height))
        f.write(np.ascontiguousarray(rgb, np.uint8).tobytes())


def kwin_capture():
    """Asks for the screen; the answer, with the pipe's end that the image comes down."""
    read, write = os.pipe()
    fds = Gio.UnixFDList.new()
    fds.append(write)
    os.close(write)
    try:
        reply, _ = Gio.bus_get_sync(Gio.BusType.SESSION, None).call_with_unix_fd_list_sync(
            "org.kde.KWin", "/org/kde/KWin/ScreenShot2", "org.kde.KWin.ScreenShot2", "CaptureActiveScreen",
            GLib.Variant("(a{sv}h)", ({}, 0)), GLib.VariantType("(a{sv})"), Gio.DBusCallFlags.NONE,
            TIMEOUT_MS, fds, None)
    finally:
        # The list holds a copy of the pipe's end: the image ends when KWin's closes.
        for fd in fds.steal_fds():
            os.close(fd)
    return reply, read


def kwin_draws_without_opengl(bus):
    """Whether KWin composites in software (its support information says)."""
    info = bus.call_sync("org.kde.KWin", "/KWin", "org.kde.KWin", "supportInformation", None,
                         GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, TIMEOUT_MS, None).unpack()[0]
    return any(line.strip() == "Compositing Type: QPainter" for line in info.splitlines())


def kwin(bus, out):
    # KWin reads the menu entries into its database of programs as it starts,
    # and may build it once more just after: until then it finds no entry
    # naming the interface, and says the caller is not authorised.
    deadline = time.monotonic() + TIMEOUT_MS / 1000
    while True:
        try:
            reply, read = kwin_capture()
            break
        except GLib.Error as error:
            # KWin 6 takes its screenshots with OpenGL compositing only, which
            # its virtual backend has not without a GPU: KWin 6.3 then has no
            # screenshot object, and KWin 6.7 cancels every screenshot.
            if "UnknownObject" in str(error) or ("Error.Cancelled" in str(error) and kwin_draws_without_opengl(bus)):
                print("KWin offers no screenshots here: %s" % error, flush=True)
                sys.exit(NO_SCREENSHOTS)
            if "NoAuthorized" not in str(error) or time.monotonic() > deadline:
                fail("KWin gave no screenshot: %s" % error)
            time.sleep(0.2)
    data = bytearray()
    while chunk := os.read(read, 1 << 20):
        data += chunk
    os.close(read)
    meta = reply.unpack()[0]
    width, height, stride = meta["width"], meta["height"], meta["stride"]
    # QImage's 32-bit formats (4, 5, 6: RGB32 and ARGB32, plain or
    # premultiplied) lie in memory as B, G, R, A; the screen is opaque.
    if meta.get("type") != "raw" or meta.get("format") not in (4, 5, 6) or len(data) < stride * height:
        fail("KWin's screenshot is not a 32-bit image: %r, %d bytes" % (meta, len(data)))
    pixels = np.frombuffer(bytes(data[:stride * height]), np.uint8).reshape(height, stride)[:, :width * 4]
    write_ppm(out, pixels.reshape(height, width, 4)[:, :, 2::-1])


def mutter(bus, out):
    def call(path, interface, method, args, answer):
        return bus.call_sync("org.gnome.Mutter.ScreenCast", path, interface, method, args,
                             GLib.VariantType(answer), Gio.DBusCallFlags.NONE, TIMEOUT_MS, None).unpack()

    session = call("/org/gnome/Mutter/ScreenCast", "org.gnome.Mutter.ScreenCast", "CreateSession",
                   GLib.Variant("(a{sv})", ({},)), "(o)")[0]
    session_interface = "org.gnome.Mutter.ScreenCast.Session"
    # The monitor the session's screen has (the one virtual monitor), without the pointer.
    stream = call(session, session_interface, "RecordMonitor",
                  GLib.Variant("(sa{sv})", ("", {"cursor-mode": GLib.Variant("u", 0)})), "(o)")[0]
    nodes = []
    bus.signal_subscribe("org.gnome.Mutter.ScreenCast", "org.gnome.Mutter.ScreenCast.Stream",
                         "PipeWireStreamAdded", stream, None, Gio.DBusSignalFlags.NONE,
                         lambda *signal: nodes.append(signal[5].unpack()[0]))
    call(session, session_interface, "Start", None, "()")
    context = GLib.MainContext.default()
    deadline = time.monotonic() + TIMEOUT_MS / 1000
    while not nodes and time.monotonic() < deadline:
        context.iteration(False)
        time.sleep(0.01)
    if not nodes:
        fail("mutter's screen cast gave no PipeWire stream")
    size = call(stream, "org.freedesktop.DBus.Properties", "Get",
                GLib.Variant("(ss)", ("org.gnome.Mutter.ScreenCast.Stream", "Parameters")), "(v)")[0]
    width, height = size["size"]
    raw = out + ".rgb"
    subprocess.run(["gst-launch-1.0", "-q", "pipewiresrc", "path=%d" % nodes[0], "num-buffers=1", "!",
                    "videoconvert", "!", "video/x-raw,format=RGB", "!", "filesink", "location=" + raw],
                   check=True, timeout=20)
    call(session, session_interface, "Stop", None, "()")
    data = open(raw, "rb").read()
    os.remove(raw)
    if len(data) != width * height * 3:
        fail("mutter's frame has %d bytes, not %d x %d x 3" % (len(data), width, height))
    write_ppm(out, np.frombuffer(data, np.uint8).reshape(height, width, 3))


def main():
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    {"kwin": kwin, "mutter": mutter}[sys.argv[1]](bus, sys.argv[2])


if __name__ == "__main__":
    main()
