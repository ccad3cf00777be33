#!/usr/bin/python3
"""What KDE's task bar knows of each window under KWin: its title, its
application id, the name of its icon in the icon theme and the icon itself,
as KWin tells them to a task bar over its window management protocol
(org_kde_plasma_window_management), spoken on the compositor's Wayland socket.
Prints one line per window: "window: <title> | <app id> | <icon name> | <n>
bytes | <sizes> | <prefix>", n being the size of the icon as KWin hands it
over (a null icon takes 4), and writes the pictures it holds, where it holds
pictures rather than a name, as <prefix>-<size>.png in the folder. KWin tells
windows only to a program whose menu entry (found by its executable's path)
lists the interface in X-KDE-Wayland-Interfaces.

usage: desktop_task_bar.py <folder>"""
import os
import socket
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.realpath(__file__)))
from desktop_fake_input import Connection, string  # noqa: E402

MANAGEMENT = "org_kde_plasma_window_management"
VERSION = 16  # the version whose requests and events are read here
# org_kde_plasma_window_management: requests, events
GET_WINDOW, GET_WINDOW_BY_UUID = 1, 2
WINDOW, WINDOW_WITH_UUID = 1, 4
# org_kde_plasma_window: request, events
GET_ICON = 8
TITLE, APP_ID, ICON_NAME, INITIAL_STATE = 0, 1, 4, 6


def text(payload, at=0):
    length, = struct.unpack_from("<I", payload, at)
    return payload[at + 4:at + 4 + length - 1].decode(errors="replace")


def send_fd(wayland, object_id, opcode, fd):
    header = struct.pack("<II", object_id, 8 << 16 | opcode)
    wayland.sock.sendmsg([header], [(socket.SOL_SOCKET, socket.SCM_RIGHTS, struct.pack("i", fd))])


def write_pictures(icon, prefix):
    """Writes the pictures of an icon as Qt streams it (QIcon's QDataStream
    form, version 5.0 on) as <prefix>-<width>.png where it holds pictures
    (QPixmapIconEngine's: a count, then each picture as a flag and its PNG
    data, its file name, size, mode and state); the sizes written."""
    length, = struct.unpack_from(">I", icon)
    if length == 0xFFFFFFFF or icon[4:4 + length].decode("utf-16-be") != "QPixmapIconEngine":
        return []
    at = 4 + length
    count, = struct.unpack_from(">i", icon, at)
    at += 4
    sizes = []
    for _ in range(count):
        at += 4  # the picture is not null
        end = icon.index(b"IEND", at) + 8  # the PNG's last chunk, its CRC after the name
        width, = struct.unpack_from(">I", icon, at + 16)  # from the PNG's header
        with open("%s-%d.png" % (prefix, width), "wb") as out:
            out.write(icon[at:end])
        sizes.append(str(width))
        at = end
        length, = struct.unpack_from(">I", icon, at)  # the picture's file name, if any
        at += 4 + (0 if length == 0xFFFFFFFF else length) + 16
    return sizes


def main():
    folder = sys.argv[1]
    wayland = Connection()
    globals_ = wayland.globals()
    if MANAGEMENT not in globals_:
        raise SystemExit("FAIL: KWin offers no %s to this program" % MANAGEMENT)
    management = wayland.bind(globals_, MANAGEMENT, min(globals_[MANAGEMENT][1], VERSION))
    windows = {}  # object id -> what KWin told of it

    def on_event(object_id, opcode, payload):
        if object_id == management and opcode in (WINDOW, WINDOW_WITH_UUID):
            window = wayland.new_id()
            windows[window] = {"title": "", "app_id": "", "icon": "", "told": False}
            if opcode == WINDOW:
                wayland.send(management, GET_WINDOW, struct.pack("<II", window, *struct.unpack_from("<I", payload)))
            else:
                wayland.send(management, GET_WINDOW_BY_UUID, struct.pack("<I", window) + string(text(payload, 4)))
        elif object_id in windows:
            window = windows[object_id]
            if opcode == TITLE:
                window["title"] = text(payload)
            elif opcode == APP_ID:
                window["app_id"] = text(payload)
            elif opcode == ICON_NAME:
                window["icon"] = text(payload)
            elif opcode == INITIAL_STATE:
                window["told"] = True

    # The windows come as the interface is bound, and what is known of each as
    # it is asked for: every window has said all once its initial state came.
    for _ in range(50):
        wayland.roundtrip(on_event)
        if windows and all(w["told"] for w in windows.values()):
            break
    for object_id, window in windows.items():
        read, write = os.pipe()
        send_fd(wayland, object_id, GET_ICON, write)
        os.close(write)
        wayland.roundtrip(on_event)
        icon = b""
        while chunk := os.read(read, 1 << 16):
            icon += chunk
        os.close(read)
        prefix = os.path.join(folder, str(object_id))
        sizes = write_pictures(icon, prefix)
        print("window: %s | %s | %s | %d bytes | %s | %s" % (window["title"], window["app_id"], window["icon"],
                                                           len(icon), " ".join(sizes), prefix), flush=True)


if __name__ == "__main__":
    main()
