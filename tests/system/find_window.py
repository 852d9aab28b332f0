#!/usr/bin/python3
# Asks the accessibility registry, as a screen reader does, for an application
# named by argv[1] with a top-level window titled argv[2]; waits up to argv[3]
# seconds for it to appear. Exit status 0 when found.
import sys
import time

import pyatspi

application, title, patience = sys.argv[1], sys.argv[2], float(sys.argv[3])
deadline = time.monotonic() + patience
seen = []
while True:
    desktop = pyatspi.Registry.getDesktop(0)
    seen = []
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        if app is None:
            continue
        windows = [app.getChildAtIndex(i).name for i in range(app.childCount) if app.getChildAtIndex(i) is not None]
        seen.append((app.name, windows))
        if app.name == application and title in windows:
            print(f"found {application}: {windows}")
            sys.exit(0)
    if time.monotonic() > deadline:
        break
    time.sleep(0.2)
print(f"no application {application!r} with a window {title!r}; the registry lists {seen}", file=sys.stderr)
sys.exit(1)
