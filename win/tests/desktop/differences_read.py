"""What a screen reader finds in the Differences window on the AT-SPI bus.

    differences_read.py COUNT FIRST_ROW

Run with Debian's own python3 (which has pyatspi) inside the session whose
accessibility bus the running TuneKPX is on, the Differences window open.
The list must carry the count line as its description, and the row that
has the focus must read as a whole: its page, its field and both values
after their heads, as FIRST_ROW.  Exits 1 with the faults found.
"""

import sys

import pyatspi

from atspi_support import application, descendants, until


def window():
    app = application()
    return until("the Differences window on the accessibility bus", lambda: next(
        (frame for frame in app if frame is not None and frame.name == "Differences"), None))


def main():
    count, first_row = sys.argv[1], sys.argv[2]
    frame = window()
    lists = until("the list of differences", lambda: descendants(
        frame, lambda n: n.name == "Differences" and n.getRole() in
        (pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_TREE)))
    table = lists[0]
    print(f"list: {table.name!r}, description {table.description!r}")
    faults = []
    if table.description != count:
        faults.append(f"the list's description is {table.description!r}, not {count!r}")
    focused = until("the row with the focus", lambda: descendants(
        table, lambda n: n.getState().contains(pyatspi.STATE_FOCUSED)))
    names = [n.name for n in focused]
    print(f"focused: {names!r}")
    if first_row not in names:
        faults.append(f"the focused row reads {names!r}, not {first_row!r}")
    for text in faults:
        print("FAULT: " + text)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
