"""Finding the program run by run.sh on the accessibility bus and the display."""

import os
import subprocess
import sys
import time


def wait_for(what, probe, seconds=30):
    deadline = time.monotonic() + seconds
    while True:
        found = probe()
        if found:
            return found
        if time.monotonic() > deadline:
            sys.exit("Not found in %d s: %s" % (seconds, what))
        time.sleep(0.2)


def descendants(node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def find(node, roles, name):
    for child in descendants(node):
        if child.getRole() in roles and child.name == name:
            return child
    return None


def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=True)


def program_pid():
    return int(os.environ["ATSPI_PROGRAM_PID"])


def application(pyatspi):
    """The program's application on the bus, once it is there."""
    pid = program_pid()

    def registered():
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == pid:
                return app
        return None

    return wait_for("the program on the accessibility bus", registered)


def activate_main_window(pyatspi, main):
    """Gives the main window the keyboard, as a click on it would; returns its X id."""
    window = wait_for("the main window on the display", lambda: subprocess.run(
        ["xdotool", "search", "--onlyvisible", "--pid", str(program_pid())],
        capture_output=True, text=True).stdout.split())[0]
    xdotool("windowfocus", "--sync", window)
    wait_for("the main window to be active",
             lambda: main.getState().contains(pyatspi.STATE_ACTIVE))
    return window
