#!/usr/bin/env python3
"""What a screen reader reads of the files a run would document.

Run by run.sh with --prepare: "prepare" makes a small site and a
configuration that lists it, and prints the configuration for the program to
open. The check then opens the Files to Document window with Ctrl+L, reads
its total, types a pattern that is no regular expression into Must Contain
and reads the error from the box's description, all through the
accessibility bus.
"""

import os
import sys

from program_on_bus import (activate_main_window, application, find, wait_for,
                            xdotool)

SITE_FILES = ["default.asp", "global.asa", "lib/utils.inc", "_vti_cnf/default.asp",
              "notes.txt", "logo.gif"]
TOTAL = ("Done: 3 of 6 files kept (4 contain Must Contain, 1 of them Must Not Contain) "
         "in 1 input folder.")
BAD_PATTERN = r"\.asp$|*\.inc$"
PATTERN_ERROR = ("Not a regular expression: quantifier does not follow a repeatable item "
                 "at character 8.")


def prepare():
    scratch = os.environ["ATSPI_SCRATCH"]
    site = os.path.join(scratch, "site")
    for name in SITE_FILES:
        path = os.path.join(site, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        open(path, "w").close()
    configuration = os.path.join(scratch, "site.bat")
    with open(configuration, "w", newline="") as out:
        out.write('"C:\\Tools\\Scrivlet.exe" --i="%s" --musthave="\\.asa$|\\.asp$|\\.inc$" '
                  '--mustnothave="_vti" \r\n' % site)
    print(configuration)


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def check():
    import pyatspi

    app = application(pyatspi)
    main = wait_for("the main window", lambda: app[0] if app.childCount else None)
    must_have = wait_for("the Must Contain box",
                         lambda: find(main, [pyatspi.ROLE_TEXT], "Must Contain"))

    # The keys as the user presses them, to the main window.
    window = activate_main_window(pyatspi, main)
    xdotool("key", "--clearmodifiers", "ctrl+l")

    files = wait_for("the Files to Document window",
                     lambda: find(app, [pyatspi.ROLE_FRAME, pyatspi.ROLE_DIALOG],
                                  "Files to Document"))
    total = wait_for("the Total box", lambda: find(files, [pyatspi.ROLE_TEXT], "Total"))
    read = wait_for("the end of the walk",
                    lambda: text_of(total) if text_of(total).startswith("Done: ") else None)
    print("Total reads: %s" % read)
    if read != TOTAL:
        sys.exit("Expected the total to read: %s" % TOTAL)

    # The pattern typed into Must Contain, on the Miscellaneous tab.
    tab = wait_for("the Miscellaneous tab", lambda: find(main, [pyatspi.ROLE_PAGE_TAB],
                                                         "Miscellaneous"))
    xdotool("windowfocus", "--sync", window)
    wait_for("the main window to be active again",
             lambda: main.getState().contains(pyatspi.STATE_ACTIVE))
    tab.queryAction().doAction(0)
    must_have.queryComponent().grabFocus()
    wait_for("Must Contain to take the focus",
             lambda: must_have.getState().contains(pyatspi.STATE_FOCUSED))
    xdotool("key", "--clearmodifiers", "ctrl+a")
    xdotool("type", "--delay", "20", BAD_PATTERN)
    wait_for("the typed pattern", lambda: text_of(must_have) == BAD_PATTERN)
    described = wait_for("the pattern error",
                         lambda: must_have.description
                         if must_have.description.startswith("Not a regular expression")
                         else None)
    print("Must Contain is described: %s" % described)
    if not described.startswith(PATTERN_ERROR):
        sys.exit("Expected the description to start: %s" % PATTERN_ERROR)

    # The window follows: its total now names the pattern instead.
    refused = wait_for("the total naming the pattern",
                       lambda: text_of(total) if BAD_PATTERN in text_of(total) else None)
    print("Total reads: %s" % refused)


if __name__ == "__main__":
    if sys.argv[1:] == ["prepare"]:
        prepare()
    else:
        check()
