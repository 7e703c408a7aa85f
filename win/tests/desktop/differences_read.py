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

from atspi_support import descendants, poll, tunekpx_apps, until


def window():
    # Looked for in every TuneKPX listed: the one that ended just before
    # may still be.
    return until("the Differences window on the accessibility bus", lambda: next(
        (frame for app in tunekpx_apps() for frame in app
         if frame is not None and frame.name == "Differences"), None))


def main():
    count, first_row = sys.argv[1], sys.argv[2]
    frame = window()
    lists = until("the list of differences", lambda: descendants(
        frame, lambda n: n.name == "Differences" and n.getRole() in
        (pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_TREE)))
    table = lists[0]
    # The count and the announced row may come a moment after the window
    # shows, so both are waited for; what was read last is what is reported.
    read = {}

    def reads_as_wanted():
        read["description"] = table.description
        read["focused"] = [n.name for n in descendants(
            table, lambda n: n.getState().contains(pyatspi.STATE_FOCUSED))]
        return read["description"] == count and first_row in read["focused"]

    _, last_error = poll(reads_as_wanted)
    if last_error:
        print(f"last failed call: {last_error}")
    print(f"list: {table.name!r}, description {read.get('description')!r}")
    print(f"focused: {read.get('focused')!r}")
    faults = []
    if read.get("description") != count:
        faults.append(f"the list's description is {read.get('description')!r}, not {count!r}")
    if first_row not in read.get("focused", []):
        faults.append(f"the focused row reads {read.get('focused')!r}, not {first_row!r}")
    for text in faults:
        print("FAULT: " + text)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
