#!/usr/bin/python3
"""Reads a program's windows through AT-SPI as a screen reader does.

read_window.py PID
    prints every object of the program as one JSON line: its depth, role, name and, where it
    has text, the text. The program's windows are waited for up to 30 seconds.
read_window.py PID --announced TEXT
    prints "listening", then waits up to 30 seconds for the program to announce inserted text
    holding TEXT, and prints the object's name and the inserted text as one JSON line.
"""
import json
import sys
import time

import pyatspi


def find_application(pid):
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline:
        for application in pyatspi.Registry.getDesktop(0):
            if application is not None and application.get_process_id() == pid and application.childCount > 0:
                return application
        time.sleep(0.2)
    return None


def text_of(accessible):
    try:
        text = accessible.queryText()
    except NotImplementedError:
        return None
    return text.getText(0, text.characterCount)


def walk(accessible, depth):
    print(json.dumps({"depth": depth, "role": accessible.getRoleName(), "name": accessible.name,
                      "text": text_of(accessible)}))
    for child in accessible:
        if child is not None:
            walk(child, depth + 1)


def wait_for_announcement(pid, expected):
    def on_insert(event):
        if event.source.get_process_id() == pid and expected in str(event.any_data):
            print(json.dumps({"name": event.source.name, "inserted": str(event.any_data)}), flush=True)
            pyatspi.Registry.stop()

    pyatspi.Registry.registerEventListener(on_insert, "object:text-changed:insert")
    print("listening", flush=True)
    from gi.repository import GLib
    GLib.timeout_add_seconds(30, pyatspi.Registry.stop)
    pyatspi.Registry.start()


pid = int(sys.argv[1])
if len(sys.argv) == 4 and sys.argv[2] == "--announced":
    wait_for_announcement(pid, sys.argv[3])
else:
    application = find_application(pid)
    if application is None:
        sys.exit("no application with process id %d on the accessibility bus" % pid)
    walk(application, 0)
