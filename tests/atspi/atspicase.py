"""What the AT-SPI cases share: checks that count their failures and report
each as it happens, a wait that polls a probe until it gives a value, and the
game's application and its objects as the registry lists them."""

import time

import pyatspi

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)
    return condition


def wait_for(seconds, probe, between=None):
    """Polls probe until it gives a value or the seconds are up; runs between()
    before each poll, where events must be taken in meanwhile."""
    deadline = time.monotonic() + seconds
    while True:
        if between:
            between()
        value = probe()
        if value or time.monotonic() > deadline:
            return value
        time.sleep(0.1)


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "velmora":
            return app
    return None


def descendants(node):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is None:
            continue
        yield child
        yield from descendants(child)
