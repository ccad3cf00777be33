#!/usr/bin/python3
"""Checks the open treasure chooser on screenshots of the whole screen (binary
PPMs), one taken before it opened and one while it is open: what changed is a
64 x 350 area, where red lies blended at alpha 200 over what was there before
(none of it plain red, and most of it the red surface, the rest the slider),
its top-left where the game puts it below the count button.

usage: chooser_look.py <before.ppm> <open.ppm> x11 <client x> <client y> <dx> <dy>
       chooser_look.py <before.ppm> <open.ppm> wayland [<dx> <dy>]
x11: the window's client area has its top-left at (client x, client y) on the
screen, and the chooser must lie at (dx, dy) from there.
wayland: where the window lies is the compositor's business; its client area is
found on the screenshot by the window's colour, and the chooser must lie below
the count button (201, 3, 39 x 39 in the client area): its top at the button's
bottom or lower but at most 70 below the client area's top, its left at most 8
pixels left of the button's; or, given, at (dx, dy) in the client area."""
import sys

import numpy as np

WINDOW = (0x78, 0x90, 0x78)
RED = np.array((0xFF, 0x00, 0x00))
ALPHA = 200 / 255
SIZE = (64, 350)
BUTTON = (201, 3, 39, 39)
TOLERANCE = 2
# The share of the chooser's area that its red surface shows; the slider's
# groove, thumb and ticks take the rest.
RED_SHARE = 0.6


def fail(message):
    print("FAIL: " + message, flush=True)
    sys.exit(1)


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields = []
    at = 0
    while len(fields) < 4:  # P6, width, height, maximum
        while data[at:at + 1].isspace():
            at += 1
        if data[at:at + 1] == b"#":
            at = data.index(b"\n", at)
            continue
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    if fields[0] != b"P6" or int(fields[3]) != 255:
        fail("%s is not an 8-bit binary PPM" % path)
    width, height = int(fields[1]), int(fields[2])
    pixels = np.frombuffer(data, np.uint8, width * height * 3, at + 1)
    return pixels.reshape(height, width, 3).astype(np.int32)


def near(image, colour):
    return (np.abs(image - colour) <= TOLERANCE).all(axis=-1)


def box(mask):
    ys, xs = np.nonzero(mask)
    if len(xs) == 0:
        return None
    return xs.min(), ys.min(), xs.max() - xs.min() + 1, ys.max() - ys.min() + 1


def main():
    before, after = read_ppm(sys.argv[1]), read_ppm(sys.argv[2])
    mode = sys.argv[3]
    found = box((before != after).any(axis=2))
    if found is None:
        fail("nothing on the screen changed when the chooser opened")
    x, y, w, h = found
    under, shown = before[y:y + h, x:x + w], after[y:y + h, x:x + w]
    blended = near(shown, np.rint(ALPHA * RED + (1 - ALPHA) * under))
    plain = int(near(shown, RED).sum())
    print("chooser: %d x %d at (%d, %d); %.0f%% of it red blended over what lies beneath, %d pixels plain red"
          % (w, h, x, y, 100 * blended.mean(), plain), flush=True)
    if (w, h) != SIZE:
        fail("what changed is %d x %d, not %d x %d" % (w, h, *SIZE))
    if plain:
        fail("%d pixels of the chooser are plain red: it is not seen through" % plain)
    if blended.mean() < RED_SHARE:
        fail("only %.0f%% of the chooser is red blended at alpha 200 over what lies beneath" % (100 * blended.mean()))

    if mode == "x11":
        cx, cy, dx, dy = map(int, sys.argv[4:8])
        if (x - cx, y - cy) != (dx, dy):
            fail("the chooser lies at (%d, %d) in the client area, not (%d, %d)" % (x - cx, y - cy, dx, dy))
        print("at (%d, %d) in the client area" % (dx, dy), flush=True)
    else:
        client = box(near(before, np.array(WINDOW)))
        if client is None:
            fail("no window on the screen")
        cx, cy = client[0], client[1]
        bx, by, bw, bh = BUTTON
        left, top = x - cx, y - cy
        print("client area at (%d, %d); the chooser at (%d, %d) in it" % (cx, cy, left, top), flush=True)
        if len(sys.argv) > 5:
            wanted = tuple(map(int, sys.argv[4:6]))
            if (left, top) != wanted:
                fail("the chooser lies at (%d, %d) in the client area, not (%d, %d)" % (left, top, *wanted))
        elif not (by + bh <= top <= 70 and bx - 8 <= left <= bx):
            fail("the chooser at (%d, %d) in the client area is not just below the count button at %s"
                 % (left, top, BUTTON))


if __name__ == "__main__":
    main()
