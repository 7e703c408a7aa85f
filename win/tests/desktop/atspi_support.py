"""What the AT-SPI clients of the desktop tests share: waiting for a state,
finding TuneKPX on the accessibility bus, and walking its tree.

Imported by the scripts beside it (Python puts a script's own folder first
on its path).
"""

import sys
import time

import pyatspi

TIMEOUT = 30


def poll(condition):
    """Calls condition until it gives something true, or TIMEOUT seconds
    pass.  Gives what it last gave and the error of the last call that
    failed.  A call that fails counts as not yet: a program that just ended
    can stay listed on the bus for a moment, and a node can go while the
    tree is walked."""
    deadline = time.time() + TIMEOUT
    found, last_error = None, None
    while time.time() < deadline:
        try:
            found = condition()
        except Exception as error:  # GLib.GError and pyatspi's own, alike
            found, last_error = None, error
        if found:
            break
        time.sleep(0.1)
    return found, last_error


def until(what, condition):
    """What condition gives once it is true; ends the script when TIMEOUT
    seconds pass first."""
    found, last_error = poll(condition)
    if found:
        return found
    sys.exit("gave up waiting for " + what +
             (f" (last failed call: {last_error})" if last_error else ""))


def tunekpx_apps():
    """Every TuneKPX on the bus that shows a window there; one that ended
    and is listed still is passed over."""
    def shows_window(app):
        try:
            return app is not None and app.name == "TuneKPX" and app.childCount > 0
        except Exception:
            return False
    return [app for app in pyatspi.Registry.getDesktop(0) if shows_window(app)]


def application():
    """TuneKPX on the bus, once it shows a window there."""
    return until("TuneKPX on the accessibility bus", lambda: next(iter(tunekpx_apps()), None))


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
