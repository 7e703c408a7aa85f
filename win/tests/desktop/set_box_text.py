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

import pyatspi

from atspi_support import application, descendants, until


def find_box(name):
    def wanted(node):
        return (node.getRole() == pyatspi.ROLE_TEXT and node.name == name
                and node.getState().contains(pyatspi.STATE_EDITABLE))

    app = application()
    return until("the box named " + name, lambda: next(iter(descendants(app, wanted)), None))


def main():
    name, text = sys.argv[1], sys.argv[2]
    box = find_box(name)
    if not box.queryEditableText().setTextContents(text):
        sys.exit("the box " + name + " refused its text")
    shown = box.queryText()
    until("the box to read " + text, lambda: shown.getText(0, -1) == text)
    print("set " + name + " to " + text)


main()
