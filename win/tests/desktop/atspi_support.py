"""What the AT-SPI clients of the desktop tests share: waiting for a state,
finding TuneKPX on the accessibility bus, and walking its tree.

Imported by the scripts beside it (Python puts a script's own folder first
on its path).
"""

import sys
import time

import pyatspi

TIMEOUT = 30


def until(what, condition):
    """Calls condition until it gives something true, which it returns;
    ends the script when TIMEOUT seconds pass first."""
    deadline = time.time() + TIMEOUT
    while time.time() < deadline:
        found = condition()
        if found:
            return found
        time.sleep(0.1)
    sys.exit("gave up waiting for " + what)


def application():
    """TuneKPX on the bus, once it shows a window there."""
    def find():
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "TuneKPX" and app.childCount > 0:
                return app
        return None
    return until("TuneKPX on the accessibility bus", find)


def descendants(node, keep):
    """Every node below node, in tree order, for which keep is true."""
    found = []

    def visit(n):
        for child in n:
            if child is None:
                continue
            if keep(child):
                found.append(child)
            visit(child)
    visit(node)
    return found


def of_role(role):
    return lambda node: node.getRole() == role
