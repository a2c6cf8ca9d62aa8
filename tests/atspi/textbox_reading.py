#!/usr/bin/env python3
"""What a screen reader reads of the command-line box, by rows and selections.

Run by run.sh with --prepare: "prepare" writes a configuration of a project
named Small with 2,000 input folders and prints it for the program to open.
The check then reads the box's row at the caret through the accessibility bus
as Down moves the caret, as a screen reader reads one row per Down: each must
be one row as drawn, not the whole line. Then it selects the project's name
with the keyboard and with a double click and reads the selection back.
"""

import os
import sys

from program_on_bus import (activate_main_window, application, find, wait_for,
                            xdotool)

FOLDERS = 2000
PROJECT = "Small"
ROWS_READ = 6


def folder(number):
    return "C:\\Sites\\Shop\\Modules\\module%04d" % number


def prepare():
    scratch = os.environ["ATSPI_SCRATCH"]
    configuration = os.path.join(scratch, "long.bat")
    inputs = "|".join(folder(n) for n in range(1, FOLDERS + 1))
    with open(configuration, "w", newline="") as out:
        out.write('"C:\\Tools\\Scrivlet.exe" --i="%s" --o="%s" --project="%s" \r\n'
                  % (inputs, scratch, PROJECT))
    print(configuration)


def check_rows(pyatspi, box, whole):
    """Reads the row at the caret after each Down, as a screen reader does."""
    text = box.queryText()
    xdotool("key", "--clearmodifiers", "ctrl+Home")
    wait_for("the caret at the start", lambda: text.caretOffset == 0 or None)
    previous_end = None
    for row in range(ROWS_READ):
        if row:
            before = text.caretOffset
            xdotool("key", "--clearmodifiers", "Down")
            wait_for("the caret on the next row", lambda: text.caretOffset != before)
        caret = text.caretOffset
        read, start, end = text.getTextAtOffset(caret, pyatspi.TEXT_BOUNDARY_LINE_START)
        print("Row %d at caret %d reads %d-%d: %s" % (row + 1, caret, start, end, read))
        if read != whole[start:end] or not start <= caret <= end:
            sys.exit("The row is not the text around the caret")
        if not read or len(read) > 300 or "\n" in read:
            sys.exit("Expected one row as drawn, got %d characters" % len(read))
        # One row as drawn: its characters lie on one line of the screen, and
        # the next row's start lies below.
        first = text.getCharacterExtents(start, pyatspi.DESKTOP_COORDS)
        last = text.getCharacterExtents(end - 1, pyatspi.DESKTOP_COORDS)
        if first[1] != last[1]:
            sys.exit("The row's characters are drawn on more than one line")
        following = end + 1 if whole[end:end + 1] == " " else end
        if following < len(whole):
            below = text.getCharacterExtents(following, pyatspi.DESKTOP_COORDS)
            if below[1] <= first[1]:
                sys.exit("The row goes on where it is drawn")
        if previous_end is not None and start not in (previous_end, previous_end + 1):
            sys.exit("Rows read one after the other leave a gap: %d to %d"
                     % (previous_end, start))
        previous_end = end


def selected(text):
    if text.getNSelections() == 0:
        return ""
    start, end = text.getSelection(0)
    return text.getText(start, end)


def check_selections(pyatspi, box, whole):
    """Selects the project's name and reads the selection back."""
    text = box.queryText()
    name = whole.index('"%s"' % PROJECT) + 1

    def expect(how):
        read = wait_for("the selection, " + how,
                        lambda: selected(text) if len(selected(text)) >= len(PROJECT) else None,
                        10)
        print("Selected %s reads: %s" % (how, read))
        if read != PROJECT:
            sys.exit("Expected the selection to read: %s" % PROJECT)

    text.setCaretOffset(name)
    wait_for("the caret before the name", lambda: text.caretOffset == name or None)
    xdotool("key", "--clearmodifiers", "--delay", "100", *["shift+Right"] * len(PROJECT))
    expect("with Shift+Right")

    text.setCaretOffset(name + len(PROJECT))
    wait_for("the caret after the name",
             lambda: text.caretOffset == name + len(PROJECT) and not selected(text))
    xdotool("key", "--clearmodifiers", "ctrl+shift+Left")
    expect("with Ctrl+Shift+Left")

    text.setCaretOffset(0)
    x, y, width, height = text.getCharacterExtents(name + 2, pyatspi.DESKTOP_COORDS)
    xdotool("mousemove", str(x + width // 2), str(y + height // 2))
    xdotool("click", "--repeat", "2", "--delay", "80", "1")
    expect("with a double click")


def check():
    import pyatspi

    app = application(pyatspi)
    main = wait_for("the main window", lambda: app[0] if app.childCount else None)
    box = wait_for("the command-line box",
                   lambda: find(main, [pyatspi.ROLE_TEXT], "Resulting Command Line Options"))
    text = box.queryText()
    whole = wait_for("the long command line", lambda: (lambda line: line if folder(FOLDERS)
                                                       in line else None)(
        text.getText(0, -1)), 60)
    print("The command line has %d characters" % len(whole))

    window = activate_main_window(pyatspi, main)
    box.queryComponent().grabFocus()
    wait_for("the command-line box to take the focus",
             lambda: box.getState().contains(pyatspi.STATE_FOCUSED))

    check_rows(pyatspi, box, whole)
    check_selections(pyatspi, box, whole)


if __name__ == "__main__":
    if sys.argv[1:] == ["prepare"]:
        prepare()
    else:
        check()
