#!/usr/bin/python3
"""Keys to a native Wayland client under KWin, as KWin's own input tools give
them: its fake input protocol (org_kde_kwin_fake_input), spoken on the
compositor's Wayland socket. For every line read from standard input, the
chord it names ("ctrl+g") is pressed and released in order, to the window
with the focus. It prints "ready" once KWin has the client's request for fake
input, "sent <chord>" once KWin has read each chord, and stops at the end of
its input. KWin 6 grants fake input only to a program whose menu entry
(found by its executable's path) lists the interface in
X-KDE-Wayland-Interfaces.

usage: desktop_fake_input.py < chords"""
import os
import socket
import struct
import sys

# evdev codes (linux/input-event-codes.h)
KEYS = {"ctrl": 29, "shift": 42, "alt": 56, "g": 34}
FAKE_INPUT = "org_kde_kwin_fake_input"
AUTHENTICATE, KEYBOARD_KEY = 0, 10  # its requests' opcodes; keyboard_key since version 4


def string(text):
    data = text.encode() + b"\0"
    return struct.pack("<I", len(data)) + data + b"\0" * (-len(data) % 4)


class Connection:
    def __init__(self):
        path = os.path.join(os.environ["XDG_RUNTIME_DIR"], os.environ.get("WAYLAND_DISPLAY", "wayland-0"))
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.connect(path)
        self.next_id = 2  # 1 is wl_display
        self.buffer = b""

    def new_id(self):
        self.next_id += 1
        return self.next_id - 1

    def send(self, object_id, opcode, payload=b""):
        self.sock.sendall(struct.pack("<II", object_id, (8 + len(payload)) << 16 | opcode) + payload)

    def events(self):
        while True:
            while len(self.buffer) >= 8:
                object_id, word = struct.unpack_from("<II", self.buffer)
                size = word >> 16
                if len(self.buffer) < size:
                    break
                payload, self.buffer = self.buffer[8:size], self.buffer[size:]
                yield object_id, word & 0xFFFF, payload
            data = self.sock.recv(65536)
            if not data:
                raise SystemExit("FAIL: KWin closed the connection")
            self.buffer += data

    def globals(self):
        """The compositor's globals: interface -> (name, version)."""
        self.registry = self.new_id()
        self.send(1, 1, struct.pack("<I", self.registry))  # wl_display.get_registry
        found = {}

        def on_global(object_id, opcode, payload):
            if object_id == self.registry and opcode == 0:
                name, length = struct.unpack_from("<II", payload)
                interface = payload[8:8 + length - 1].decode()
                version, = struct.unpack_from("<I", payload, 8 + length + (-length % 4))
                found[interface] = (name, version)

        self.roundtrip(on_global)
        return found

    def bind(self, globals_, interface, version):
        """A new object of the global of that interface, at that version."""
        object_id = self.new_id()
        self.send(self.registry, 0, struct.pack("<I", globals_[interface][0]) + string(interface) +
                  struct.pack("<II", version, object_id))
        return object_id

    def roundtrip(self, on_event=lambda *event: None):
        """Waits until KWin has handled every request sent so far."""
        callback = self.new_id()
        self.send(1, 0, struct.pack("<I", callback))  # wl_display.sync
        for object_id, opcode, payload in self.events():
            if object_id == 1 and opcode == 0:  # wl_display.error
                _, code, length = struct.unpack_from("<III", payload)
                raise SystemExit("FAIL: Wayland error %d: %s" % (code, payload[12:12 + length - 1].decode()))
            if object_id == callback:
                return
            on_event(object_id, opcode, payload)


def main():
    wayland = Connection()
    globals_ = wayland.globals()
    if FAKE_INPUT not in globals_ or globals_[FAKE_INPUT][1] < 4:
        raise SystemExit("FAIL: KWin offers no %s of version 4 to this program: %s" % (FAKE_INPUT, globals_.get(FAKE_INPUT)))
    fake = wayland.bind(globals_, FAKE_INPUT, 4)
    wayland.send(fake, AUTHENTICATE, string("desktop test") + string("keys to the program under test"))
    wayland.roundtrip()
    print("ready", flush=True)
    for line in sys.stdin:
        chord = line.strip()
        if not chord:
            continue
        keys = [KEYS.get(name) for name in chord.split("+")]
        if None in keys:
            raise SystemExit("FAIL: no key for %r" % chord)
        for state, order in ((1, keys), (0, list(reversed(keys)))):
            for key in order:
                wayland.send(fake, KEYBOARD_KEY, struct.pack("<II", key, state))
        wayland.roundtrip()
        print("sent " + chord, flush=True)


if __name__ == "__main__":
    main()
