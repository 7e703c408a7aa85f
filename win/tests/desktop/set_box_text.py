"""Sets the text of one box of TuneKPX through AT-SPI, as a screen reader's
or an automation tool's "set text" does.

    set_box_text.py NAME TEXT

Run with Debian's own python3 (which has pyatspi) inside the session whose
accessibility bus the running TuneKPX is on.  Finds the editable box whose
accessible name is NAME, sets its whole text to TEXT through its editable
text interface, and waits until the box reads TEXT back.  Exits 1 when the
box is not found or does not take the text.
"""

import sys
import time

import pyatspi

TIMEOUT = 30


def until(what, condition):
    deadline = time.time() + TIMEOUT
    while time.time() < deadline:
        found = condition()
        if found:
            return found
        time.sleep(0.1)
    sys.exit("gave up waiting for " + what)


def find_box(name):
    def walk(node):
        for child in node:
            if child is None:
                continue
            if (child.getRole() == pyatspi.ROLE_TEXT and child.name == name
                    and child.getState().contains(pyatspi.STATE_EDITABLE)):
                return child
            found = walk(child)
            if found:
                return found
        return None

    def find():
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "TuneKPX" and app.childCount > 0:
                return walk(app)
        return None
    return until("the box named " + name, find)


def main():
    name, text = sys.argv[1], sys.argv[2]
    box = find_box(name)
    if not box.queryEditableText().setTextContents(text):
        sys.exit("the box " + name + " refused its text")
    shown = box.queryText()
    until("the box to read " + text, lambda: shown.getText(0, -1) == text)
    print("set " + name + " to " + text)


main()
