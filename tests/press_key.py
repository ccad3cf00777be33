#!/usr/bin/python3
"""Presses and releases each named key (an X keysym name, such as F1) on the X
display of $DISPLAY, as a keyboard does: the key's own key code, no modifier
held. xdotool (3.20160805, as Debian ships it) holds Alt_L down for F1 to F12
where the keymap gives them a Ctrl+Alt level as well (Debian testing's
xkeyboard-config 2.48), so that a program sees Alt+F1 where a player pressed
F1.

usage: press_key.py <keysym>..."""
import ctypes
import sys

x11 = ctypes.CDLL("libX11.so.6")
xtest = ctypes.CDLL("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XStringToKeysym.restype = ctypes.c_ulong
x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
x11.XKeysymToKeycode.restype = ctypes.c_ubyte
x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
xtest.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]

if len(sys.argv) < 2:
    sys.exit(__doc__.rsplit("\n", 1)[-1])
display = x11.XOpenDisplay(None)
if not display:
    sys.exit("press_key.py: cannot open the X display")
for name in sys.argv[1:]:
    keysym = x11.XStringToKeysym(name.encode())
    code = x11.XKeysymToKeycode(display, keysym) if keysym else 0
    if not code:
        sys.exit("press_key.py: no key for %r in the keymap" % name)
    for down in (1, 0):
        xtest.XTestFakeKeyEvent(display, code, down, 0)
        x11.XSync(display, 0)
x11.XCloseDisplay(display)
