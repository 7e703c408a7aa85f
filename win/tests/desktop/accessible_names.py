"""What a screen reader finds in TuneKPX on the AT-SPI accessibility bus.

    accessible_names.py

Run with Debian's own python3 (which has pyatspi) inside the session whose
accessibility bus the running TuneKPX, with a record open, is on.  Brings
each page to the front through its tab's own action, as an assistive tool
does, and reads the name of every editable box on it; then the option
groups and their buttons, the tool-bar buttons and the page tabs.  Every
box, group and tool-bar button must have a name, taken from what a sighted
operator reads beside it, that tells it from every other.  Prints what it
read and exits 1 with the faults found.
"""

import re
import sys

import pyatspi

from atspi_support import application, descendants, of_role, until

PAGES = ["Numeric Format", "Cutting/Scribing", "Point Process Codes", "Misc. Settings"]
BOXES_ON_PAGE = {"Numeric Format": 20, "Cutting/Scribing": 84, "Point Process Codes": 65,
                 "Misc. Settings": 14}
GROUPS = 16
TOOL_BAR_BUTTONS = ["Open", "Save", "Print"]
OPTION_BUTTONS = {"No", "Yes", "ABS", "INC"}

# A few names on each page, as a screen reader speaks them.
EXPECTED_BOXES = {
    "Numeric Format": ["Controller", "Rapid Threshold Distance (in.)",
                       "Normal Precision / Inch, Decimal Formats",
                       "Extra Prec. Feedrate / Metric, Decimal Shifts Values"],
    "Cutting/Scribing": ["Name, cut process 1", "On Seq. line 1, cut process 1",
                         "Off/Up Seq. line 3, cut process 3", "After Process, scribe process 2"],
    "Point Process Codes": ["Name, point process 1", "Activate Seq. line 4, point process 5",
                            "Offset Off line 2, point process 3"],
    "Misc. Settings": ["Start of File", "Abs. Zero Init", "Kerf Value", "AHC Off"],
}
EXPECTED_GROUPS = ["Use Implied Decimals", "Feedrate Implied Decimals",
                   "X & Y Values Always Reqd. on Arcs.", "Arc Mode For Incremental Pgms.",
                   "Non-Modal Motion Codes"]

# A process box is named by its row, the line within the row, and its process.
PROCESS_BOX = re.compile(r"^(?P<row>.+?)(?: line \d)?, (?:cut|scribe|point) process \d$")
# A format or shift box adds the heading of its column.
NUMBER_BOX = re.compile(r"^(?P<row>.+), (?:Decimal Formats|Decimal Shifts Values)$")

faults = []


def fault(text):
    faults.append(text)
    print("FAULT: " + text)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def editable(node):
    return node.getState().contains(pyatspi.STATE_EDITABLE)


def caption(text):
    """A label's text as a name: no trailing colon or blank."""
    return text.rstrip(": ")


def label_texts(page):
    return {caption(label.name) for label in descendants(page, of_role(pyatspi.ROLE_LABEL))}


def check_box_name(name, page_name, labels):
    for pattern in (PROCESS_BOX, NUMBER_BOX):
        match = pattern.match(name)
        if match:
            name = match.group("row")
            break
    if name != "Name" and name not in labels:
        fault(f"{page_name}: box name {name!r} is not the text of a label on the page")


def main():
    app = application()
    frame = until("the main window", lambda: app[0] if app[0] is not None else None)
    print("window:", frame.name)

    tab_list = until("the page tabs", lambda: next(iter(descendants(frame, of_role(pyatspi.ROLE_PAGE_TAB_LIST))), None))
    tabs = [t for t in tab_list if t is not None and t.getRole() == pyatspi.ROLE_PAGE_TAB]
    tab_names = [t.name for t in tabs]
    print("page tabs:", tab_names)
    if tab_names != PAGES:
        fault(f"page tabs named {tab_names}, expected {PAGES}")

    pages = descendants(frame, of_role(pyatspi.ROLE_LAYERED_PANE))[0]
    page_nodes = [p for p in pages if p is not None]
    if [p.name for p in page_nodes] != PAGES:
        fault(f"pages named {[p.name for p in page_nodes]}, expected {PAGES}")

    every_name = {}
    for tab, page in zip(tabs, page_nodes):
        # The tab's own action brings its page to the front.
        tab.queryAction().doAction(0)
        until(f"page {page.name!r} in front", lambda: showing(page))
        boxes = [b for b in descendants(page, of_role(pyatspi.ROLE_TEXT)) if editable(b)]
        names = [b.name for b in boxes]
        print(f"page {page.name!r}: {len(boxes)} editable boxes, "
              f"{sum(showing(b) for b in boxes)} showing")
        for name in names:
            print("   ", repr(name))
        if len(boxes) != BOXES_ON_PAGE.get(page.name, -1):
            fault(f"{page.name}: {len(boxes)} editable boxes, expected {BOXES_ON_PAGE.get(page.name)}")
        labels = label_texts(page)
        for name in names:
            if not name.strip():
                fault(f"{page.name}: a box without a name")
                continue
            check_box_name(name, page.name, labels)
            if name in every_name:
                fault(f"two boxes named {name!r} ({every_name[name]} and {page.name})")
            every_name[name] = page.name
        for name in EXPECTED_BOXES.get(page.name, []):
            if name not in names:
                fault(f"{page.name}: no box named {name!r}")

    groups = [g for g in descendants(frame, of_role(pyatspi.ROLE_PANEL))
              if any(c is not None and c.getRole() == pyatspi.ROLE_RADIO_BUTTON for c in g)]
    group_names = [g.name for g in groups]
    print("option groups:", group_names)
    if len(groups) != GROUPS:
        fault(f"{len(groups)} option groups, expected {GROUPS}")
    for page in page_nodes:
        labels = label_texts(page)
        for group in descendants(page, of_role(pyatspi.ROLE_PANEL)):
            buttons = [c for c in group if c is not None and c.getRole() == pyatspi.ROLE_RADIO_BUTTON]
            if not buttons:
                continue
            if not group.name or group.name not in labels:
                fault(f"{page.name}: option group named {group.name!r}, not a label's text")
            for button in buttons:
                if button.name not in OPTION_BUTTONS:
                    fault(f"option button named {button.name!r} in group {group.name!r}")
    for name in EXPECTED_GROUPS:
        if name not in group_names:
            fault(f"no option group named {name!r}")

    tool_bar = descendants(frame, of_role(pyatspi.ROLE_TOOL_BAR))[0]
    buttons = [b.name for b in tool_bar if b is not None and showing(b)]
    print("tool-bar buttons:", buttons)
    if buttons != TOOL_BAR_BUTTONS:
        fault(f"tool-bar buttons named {buttons}, expected {TOOL_BAR_BUTTONS}")

    # The first page again, as the operator found the window.
    tabs[0].queryAction().doAction(0)
    until("the first page in front", lambda: showing(page_nodes[0]))

    if faults:
        print(f"{len(faults)} faults")
        return 1
    print(f"every one of {len(every_name)} boxes named")
    return 0


if __name__ == "__main__":
    sys.exit(main())
