"""What Orca speaks while a one-player turn is played from the keyboard: the
cursor's circle by its name and colour, a wrong pick once with its penalty,
the find once with its time and points. The circles' words are read through
AT-SPI to find the differing one; what was spoken comes from Orca's debug log.
Run inside a D-Bus session of its own, with DISPLAY on an X server of the test's.
Usage: orcaspeech.py <path to velmora> <scratch folder>"""

import os
import re
import signal
import subprocess
import sys
import time

import dbus
import pyatspi

from atspicase import application, check, descendants, failures, wait_for


def press_key(name):
    subprocess.run(["xdotool", "key", name], check=True)
    # As a player types: Orca speaks each step before the next.
    time.sleep(0.6)


def orca_listens():
    """Whether a screen reader has asked at-spi2 for focus events: Orca's log is
    written in blocks, so it tells late that Orca has started."""
    try:
        session = dbus.SessionBus()
        address = session.get_object("org.a11y.Bus", "/org/a11y/bus").GetAddress(dbus_interface="org.a11y.Bus")
        registry = dbus.bus.BusConnection(address).get_object("org.a11y.atspi.Registry", "/org/a11y/atspi/registry")
        events = registry.GetRegisteredEvents(dbus_interface="org.a11y.atspi.Registry")
    except dbus.exceptions.DBusException:
        return False
    # The names as at-spi2 keeps them, "Object:StateChanged:Focused" or "object:state-changed:focused".
    names = {re.sub(r"[^a-z]", "", str(event[1]).lower()) for event in events}
    return "objectstatechangedfocused" in names


def spoken(log):
    """Every utterance in Orca's debug log, in order."""
    try:
        with open(log, errors="replace") as f:
            return re.findall(r"SPEECH OUTPUT: '(.*?)'", f.read())
    except FileNotFoundError:
        return []


def spoken_time(text):
    """A time box's text as the game says it: "0:16,2" is "16.2 seconds"."""
    minutes, rest = text.split(":")
    whole, tenths = rest.split(",")
    seconds = "%d.%s seconds" % (int(whole), tenths[:1])
    return seconds if minutes == "0" else "%s %s %s" % (minutes, "minute" if minutes == "1" else "minutes", seconds)


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def main(program, scratch):
    log = os.path.join(scratch, "orca-debug.log")
    prefs = os.path.join(scratch, "orca-prefs")
    os.makedirs(prefs, exist_ok=True)
    runtime = os.path.join(scratch, "runtime")
    os.makedirs(runtime, mode=0o700, exist_ok=True)
    env = dict(os.environ, XDG_RUNTIME_DIR=runtime)
    env.pop("QT_QPA_PLATFORM", None)
    orca = subprocess.Popen(["orca", "-u", prefs, "--debug-file", log], env=env,
                            stdout=open(os.path.join(scratch, "orca.out"), "w"), stderr=subprocess.STDOUT)
    game = None
    try:
        if check(wait_for(60, orca_listens), "Orca never listened for the focus"):
            game = subprocess.Popen([program], env=env, stdout=open(os.path.join(scratch, "velmora.log"), "w"),
                                    stderr=subprocess.STDOUT)
            play()
    finally:
        stop_orca(orca)
        if game is not None:
            game.terminate()
            game.wait(timeout=30)
    said = spoken(log)
    judge(said)
    print("Orca spoke:")
    for line in said:
        print("  " + line)
    if failures:
        for name in ("velmora.log", "orca.out"):
            path = os.path.join(scratch, name)
            if os.path.exists(path):
                print("%s:\n%s" % (name, open(path).read()))
        return 1
    print("PASS")
    return 0


def stop_orca(orca):
    # Orca's handler of SIGTERM runs once the next event wakes it, and then
    # closes its log whole; the running clock sends one every tenth of a second.
    orca.send_signal(signal.SIGTERM)
    try:
        orca.wait(timeout=20)
    except subprocess.TimeoutExpired:
        orca.kill()
        orca.wait(timeout=10)


# What the game itself reported, for judging the speech afterwards.
seen = {}


def play():
    app = wait_for(30, application)
    if not check(app is not None, "the game never reached the accessibility bus"):
        return
    nodes = wait_for(30, lambda: [n for n in descendants(app) if n.name == "Right grid, row 5, column 5"]
                     and list(descendants(app)))
    circles = {n.name: n for n in nodes if n.name.startswith(("Left grid, row", "Right grid, row"))}
    start = [n for n in nodes if n.name == "Start" and n.getRole() == pyatspi.ROLE_PUSH_BUTTON]
    time1 = [n for n in nodes if n.name == "Player 1 time" and n.getRole() == pyatspi.ROLE_TEXT]
    if not check(len(circles) == 50 and start and time1, "the circles, Start and player 1's time are in the tree"):
        return
    start, time1 = start[0], time1[0]
    # Orca has met the window and its focus.
    time.sleep(2)

    press_key("space")
    if not check(wait_for(10, lambda: pyatspi.STATE_SENSITIVE not in start.getState().getStates()),
                 "Space did not start a turn"):
        return

    def words(side, r, c):
        return circles["%s grid, row %d, column %d" % (side, r, c)].description

    differing = [(r, c) for r in range(1, 6) for c in range(1, 6) if words("Left", r, c) != words("Right", r, c)]
    if not check(len(differing) == 1, "one circle differs by its words (%s)" % differing):
        return
    target = differing[0]
    # The first arrow shows the cursor on the middle circle; a wrong pick there, or beside it.
    press_key("Right")
    at = (3, 3)
    if target == at:
        press_key("Left")
        at = (3, 2)
    seen["cursor"] = ("Right grid, row %d, column %d" % at, words("Right", *at))
    press_key("space")
    keys = ["Down"] * (target[0] - at[0]) + ["Up"] * (at[0] - target[0])
    keys += ["Right"] * (target[1] - at[1]) + ["Left"] * (at[1] - target[1])
    for key in keys:
        press_key(key)
    press_key("space")
    check(wait_for(10, lambda: pyatspi.STATE_SENSITIVE in start.getState().getStates()),
          "Space on the differing circle did not find it")
    seen["found"] = text_of(time1)
    score = [n for n in nodes if n.name == "Player 1 score" and n.getRole() == pyatspi.ROLE_TEXT]
    # The first find of the game: the score is its points.
    seen["points"] = text_of(score[0]) if score else "?"
    # Time for Orca to speak the last of it.
    time.sleep(2)


def judge(said):
    if "cursor" not in seen or "found" not in seen:
        return
    name, colour = seen["cursor"]
    # The name and the colour, as one utterance or one after the other.
    heard_cursor = any(name in line and colour in line for line in said) or any(
        name in a and colour in b for a, b in zip(said, said[1:]))
    check(heard_cursor, "Orca did not say the cursor's circle %r with its colour %r" % (name, colour))
    wrong = [line for line in said if "Wrong circle" in line]
    check(len(wrong) == 1 and re.search(r"Wrong circle: 15 seconds added, time \d+\.\d seconds\.$", wrong[0]),
          "Orca did not say the wrong pick once, with its 15 seconds (%s)" % wrong)
    found = [line for line in said if "Found in" in line]
    expected = "Found in %s: %s points." % (spoken_time(seen["found"]), seen["points"])
    check(len(found) == 1 and found[0].endswith(expected),
          "Orca did not say %r once (%s)" % (expected, found))


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
