"""What a screen reader finds in the running game, read through AT-SPI as Orca
reads it: the named circles and frames, the current player, the settings as
check boxes and radio buttons with their marks, the clock's text as it runs,
the focus as it follows the keyboard's cursor over the circles, each circle's
colour in words, and what every pick did, told once.
Run inside a D-Bus session of its own, with DISPLAY on an X server of the test's.
Usage: screenreader.py <path to velmora> <scratch folder>"""

import os
import re
import subprocess
import sys
import time

import dbus
import pyatspi
from gi.repository import GLib

import atspicase
from atspicase import application, check, descendants, failures

# AT-SPI's events come through the main loop, which nothing else runs here.
def take_events():
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_for(seconds, probe):
    return atspicase.wait_for(seconds, probe, take_events)


# The names of what took the focus, in the order a screen reader hears of it,
# and what each said of itself beyond its name.
focus_heard = []
focus_described = []


def hear_focus(event):
    if event.detail1 == 1 and event.source is not None:
        focus_heard.append(event.source.name)
        focus_described.append(event.source.description)


# What the game told unasked: an announcement's text (Qt 6.8 and later), or
# the name of a notification that showed (before).
told = []
# How often each object's description was said to change.
descriptions_changed = {}


def hear_announcement(event):
    if isinstance(event.any_data, str):
        told.append(event.any_data)


def hear_showing(event):
    if event.detail1 == 1 and event.source is not None and event.source.getRole() == pyatspi.ROLE_NOTIFICATION:
        told.append(event.source.name)


def hear_description(event):
    if event.source is not None:
        name = event.source.name
        descriptions_changed[name] = descriptions_changed.get(name, 0) + 1


def press_key(name):
    # A function key by its key code: where the keymap lists it on more levels
    # than xdotool knows (Debian unstable), xdotool holds Alt_L to type it.
    if name.startswith("F") and name[1:].isdigit():
        keymap = subprocess.run(["xmodmap", "-pke"], check=True, capture_output=True, text=True).stdout
        name = next(line.split()[1] for line in keymap.splitlines() if line.split()[3:4] == [name])
    subprocess.run(["xdotool", "key", name], check=True)


def switch_accessibility_on():
    # What a screen reader does at start: the toolkits see it and open their bridges.
    bus = dbus.SessionBus()
    a11y = bus.get_object("org.a11y.Bus", "/org/a11y/bus")
    props = dbus.Interface(a11y, "org.freedesktop.DBus.Properties")
    props.Set("org.a11y.Status", "IsEnabled", dbus.Boolean(True))
    # at-spi2-core 2.62 (Debian unstable) has dropped ScreenReaderEnabled; IsEnabled says it there.
    if "ScreenReaderEnabled" in props.GetAll("org.a11y.Status"):
        props.Set("org.a11y.Status", "ScreenReaderEnabled", dbus.Boolean(True))


# Roles are compared by value: libatspi's names for them change between
# releases (role 43 is "push button" in 2.46 and "button" from 2.53 on).
def by_name(nodes, name, role=None):
    return [n for n in nodes if n.name == name and (role is None or n.getRole() == role)]


def role_label(role):
    return {pyatspi.ROLE_RADIO_BUTTON: "radio button", pyatspi.ROLE_CHECK_BOX: "check box"}.get(role, str(role))


def states(node):
    return set(node.getState().getStates())


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def main(program, scratch):
    switch_accessibility_on()
    runtime = os.path.join(scratch, "runtime")
    os.makedirs(runtime, mode=0o700, exist_ok=True)
    env = dict(os.environ, XDG_RUNTIME_DIR=runtime)
    env.pop("QT_QPA_PLATFORM", None)
    log = open(os.path.join(scratch, "velmora.log"), "w")
    game = subprocess.Popen([program], env=env, stdout=log, stderr=subprocess.STDOUT)
    try:
        run_checks()
    finally:
        game.terminate()
        game.wait(timeout=30)
    if failures:
        print(open(os.path.join(scratch, "velmora.log")).read())
        return 1
    print("PASS")
    return 0


def main_window(app):
    frames = [c for c in (app.getChildAtIndex(i) for i in range(app.childCount))
              if c is not None and c.name == "Velmora"]
    return frames[0] if frames else None


def run_checks():
    # Listening from the start, as a screen reader does: the game hears of it and sends its focus events.
    pyatspi.Registry.registerEventListener(hear_focus, "object:state-changed:focused")
    app = wait_for(30, application)
    if not check(app is not None, "the game never reached the accessibility bus"):
        return
    window = wait_for(30, lambda: main_window(app))
    if not check(window is not None, "no window named Velmora"):
        return
    nodes = wait_for(30, lambda: [n for n in descendants(window)
                                  if n.name == "Right grid, row 5, column 5"] and list(descendants(window)))

    # Every circle by its grid and place, once; each frame by its grid.
    for side in ("Left", "Right"):
        for r in range(1, 6):
            for c in range(1, 6):
                name = "%s grid, row %d, column %d" % (side, r, c)
                check(len(by_name(nodes, name)) == 1, "one node named %r" % name)
        check(len(by_name(nodes, "%s grid" % side)) == 1, "one frame named %s grid" % side)
    # The client area holds the controls: none of them is a nameless filler any more.
    clients = [n for n in nodes if n.getRole() == pyatspi.ROLE_FILLER and n.parent is not None and n.parent.name == "Velmora"]
    if check(len(clients) == 1, "one client area in the window"):
        controls = [clients[0].getChildAtIndex(i) for i in range(clients[0].childCount)]
        anonymous = [n for n in controls if n is not None and not n.name]
        check(not anonymous, "%d controls of the window without a name" % len(anonymous))
        check(len(controls) >= 60, "the client area holds the window's controls (%d)" % len(controls))

    # The lit name box is the current player's.
    name1 = by_name(nodes, "Player 1 name", pyatspi.ROLE_TEXT)
    name2 = by_name(nodes, "Player 2 name", pyatspi.ROLE_TEXT)
    if check(name1 and name2, "both name boxes are in the tree"):
        check(name1[0].description == "current player", "player 1's name box is described as the current player")
        check(name2[0].description == "", "player 2's name box has no description in a one-player game")

    # The settings, as check boxes and radio buttons with their marks, before any menu opens.
    radio, check_box = pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_CHECK_BOX
    expected = [
        ("1", radio, True, True), ("2", radio, False, True),
        ("4 x 4", radio, False, True), ("5 x 5", radio, True, True),
        ("6 x 6", radio, False, True), ("8 x 8", radio, False, True),
        ("3", radio, False, True), ("4", radio, True, True),
        ("5", radio, False, True), ("6", radio, False, True),
        ("Usage of \"easy\" colors", check_box, False, True),
        ("Usage of highscore list", check_box, False, True),
        ("Scoring by time difference", check_box, False, False),
    ]
    entries = {}
    for name, role, checked, enabled in expected:
        found = by_name(nodes, name, role)
        if not check(len(found) == 1, "one %s named %r in the menus" % (role_label(role), name)):
            continue
        entry = entries[name] = found[0]
        s = states(entry)
        check((pyatspi.STATE_CHECKED in s) == checked, "%r is %s" % (name, "checked" if checked else "not checked"))
        check((pyatspi.STATE_SENSITIVE in s) == enabled, "%r is %s" % (name, "enabled" if enabled else "greyed"))
    for command in ("New", "Exit", "About"):
        found = by_name(nodes, command)
        check(found and found[0].getRole() == pyatspi.ROLE_MENU_ITEM,
              "%r stays a plain menu item (%s)" % (command, found[0].getRoleName() if found else "not found"))

    # Choosing "2" through the screen reader runs the command: the marks follow.
    if "2" in entries and "1" in entries:
        action = entries["2"].queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        check("Press" in names, "a settings entry can be pressed, not only read (actions: %s)" % names)
        if "Press" in names:
            action.doAction(names.index("Press"))
            check(wait_for(10, lambda: pyatspi.STATE_CHECKED in states(entries["2"])), "'2' is checked once chosen")
            check(pyatspi.STATE_CHECKED not in states(entries["1"]), "'1' is no longer checked")
            tscoring = entries.get("Scoring by time difference")
            if tscoring is not None:
                check(pyatspi.STATE_SENSITIVE in states(tscoring), "time-difference scoring is enabled with two players")

    # The instructions read as text, whole and line by line, and take a selection.
    instructions = by_name(nodes, "Instructions")
    if check(len(instructions) == 1, "one node named Instructions"):
        whole = ("The circles on both sides have identical colors (at the same position in the grid), except one. "
                 "Find and click it at the right side as quick as possible!")
        text = instructions[0].queryText()
        check(text.getText(0, -1) == whole, "the instructions read as %r" % text.getText(0, -1))
        check(text.characterCount == len(whole), "the instructions count %d characters" % text.characterCount)
        line, start, end = text.getTextAtOffset(0, pyatspi.TEXT_BOUNDARY_LINE_START)
        check(start == 0 and 0 < end < len(whole) and whole.startswith(line),
              "the first line of the instructions is its own (%r, %d-%d)" % (line, start, end))
        text.setSelection(0, 4, 11)
        check(wait_for(10, lambda: text.getNSelections() == 1 and tuple(text.getSelection(0)) == (4, 11)),
              "the screen reader selects 'circles' in the instructions")

    # Start, pressed as a screen reader presses it: the clock's text reads as it runs.
    start = by_name(nodes, "Start", pyatspi.ROLE_PUSH_BUTTON)
    time1 = by_name(nodes, "Player 1 time", pyatspi.ROLE_TEXT)
    if check(start and time1, "the Start button and player 1's time are in the tree"):
        check(pyatspi.STATE_FOCUSED in states(start[0]), "Start has the focus at launch")
        before = text_of(time1[0])
        start[0].queryAction().doAction(0)
        moved = wait_for(10, lambda: text_of(time1[0]) not in (before, "0:00,00") and text_of(time1[0]))
        check(moved, "player 1's time reads as the clock runs (still %r)" % text_of(time1[0]))
        check(pyatspi.STATE_SENSITIVE not in states(start[0]), "the button is greyed during the turn")
        follow_the_keyboard(nodes, start[0], time1[0])
        hear_what_picks_did(nodes)


def seconds_of(text):
    minutes, rest = text.split(":")
    return int(minutes) * 60 + float(rest.replace(",", "."))


def spoken(text):
    """A time box's text as the game says it: "0:16,2" is "16.2 seconds"; the
    reset text "0:00,00" is "0.0 seconds"."""
    minutes, rest = text.split(":")
    whole, tenths = rest.split(",")
    seconds = "%d.%s seconds" % (int(whole), tenths[:1])
    if int(minutes) == 0:
        return seconds
    return "%s %s %s" % (minutes, "minute" if minutes == "1" else "minutes", seconds)


def follow_the_keyboard(nodes, start, time1):
    """During the turn: the arrow keys move the focus over the right grid's circles, by their names."""
    circles = {n.name: n for n in nodes if n.name.startswith(("Left grid, row", "Right grid, row"))}
    middle, beside = circles["Right grid, row 3, column 3"], circles["Right grid, row 3, column 4"]

    def focused():
        return sorted(name for name, node in circles.items() if pyatspi.STATE_FOCUSED in states(node))

    check(pyatspi.STATE_FOCUSABLE in states(middle), "a right-grid circle can take the focus")
    check(pyatspi.STATE_FOCUSABLE not in states(circles["Left grid, row 3, column 3"]),
          "a left-grid circle cannot take the focus")
    check(focused() == [], "no circle has the focus before an arrow key (%s)" % focused())

    press_key("Right")
    check(wait_for(10, lambda: focus_heard and focus_heard[-1] == middle.name),
          "the first arrow key moves the focus to %r (heard %s)" % (middle.name, focus_heard[-3:]))
    check(focused() == [middle.name], "the middle circle alone has the focus (%s)" % focused())
    press_key("Right")
    check(wait_for(10, lambda: focus_heard and focus_heard[-1] == beside.name),
          "the next arrow key moves the focus to %r (heard %s)" % (beside.name, focus_heard[-3:]))
    check(focused() == [beside.name], "the circle beside it alone has the focus (%s)" % focused())

    # A menu takes the focus; Escape gives it back to the circle under the cursor.
    press_key("F10")
    check(wait_for(10, lambda: focus_heard and focus_heard[-1] == "New"), "F10 moves the focus to New (heard %s)"
          % focus_heard[-3:])
    press_key("Escape")
    check(wait_for(10, lambda: focus_heard and focus_heard[-1] == beside.name),
          "Escape gives the focus back to %r (heard %s)" % (beside.name, focus_heard[-3:]))

    # Space picks it: a find gives Start/Next back the focus, a wrong pick adds 15 seconds.
    before = seconds_of(text_of(time1))
    press_key("space")
    picked = wait_for(10, lambda: pyatspi.STATE_SENSITIVE in states(start) or seconds_of(text_of(time1)) >= before + 15)
    check(picked, "Space on the focused circle picks it (the time reads %r)" % text_of(time1))
    if pyatspi.STATE_SENSITIVE in states(start):
        check(wait_for(10, lambda: focus_heard and focus_heard[-1] == start.name),
              "after the find the focus is the button's (heard %s)" % focus_heard[-3:])
        check(focused() == [], "no circle has the focus after the find (%s)" % focused())


def choose(nodes, name, role):
    found = by_name(nodes, name, role)
    if check(len(found) == 1, "one %r in the menus" % name):
        action = found[0].queryAction()
        action.doAction([action.getName(i) for i in range(action.nActions)].index("Press"))


def grid_words(circles, side, n=5):
    return {(r, c): circles["%s grid, row %d, column %d" % (side, r, c)].description
            for r in range(1, n + 1) for c in range(1, n + 1)}


def hear_what_picks_did(nodes):
    """A two-player round of six colours from the keyboard: every circle says its
    colour, told once a turn start; a wrong pick and each find are told once, in
    the words of the boxes they change."""
    for kind, listener in (("object:announcement", hear_announcement), ("object:state-changed:showing", hear_showing),
                           ("object:property-change:accessible-description", hear_description)):
        pyatspi.Registry.registerEventListener(listener, kind)
    circles = {n.name: n for n in nodes if n.name.startswith(("Left grid, row", "Right grid, row"))}
    start = by_name(nodes, "Start", pyatspi.ROLE_PUSH_BUTTON) or by_name(nodes, "Next", pyatspi.ROLE_PUSH_BUTTON)
    times = [by_name(nodes, "Player %d time" % p, pyatspi.ROLE_TEXT) for p in (1, 2)]
    scores = [by_name(nodes, "Player %d score" % p, pyatspi.ROLE_TEXT) for p in (1, 2)]
    if not check(start and all(times) and all(scores), "the button, both times and both scores are in the tree"):
        return
    start, times, scores = start[0], [t[0] for t in times], [s[0] for s in scores]
    # The round is two players' (chosen earlier); New makes it so.
    choose(nodes, "6", pyatspi.ROLE_RADIO_BUTTON)
    choose(nodes, "New", pyatspi.ROLE_MENU_ITEM)
    check(wait_for(10, lambda: start.name == "Start" and pyatspi.STATE_SENSITIVE in states(start)),
          "New gives back an enabled Start")
    check(wait_for(10, lambda: set(grid_words(circles, "Right").values()) == {"red"}), "after New every circle is red")
    wait_for(1, lambda: False)

    def turn(player, wrong_picks):
        descriptions_changed.clear()
        before = len(told)
        earlier = {name: node.description for name, node in circles.items()}
        press_key("space")
        if not check(wait_for(10, lambda: pyatspi.STATE_SENSITIVE not in states(start)),
                     "Space starts player %d's turn" % player):
            return None
        # Six colours never pass the balance test at the first colouring; the
        # words are set once, at the end: one change for each circle whose words
        # changed, none for the others.
        wait_for(10, lambda: all(descriptions_changed.get(n) for n, node in circles.items()
                                 if node.description != earlier[n]))
        wait_for(1, lambda: False)
        wrong = {n: descriptions_changed.get(n, 0) for n, node in circles.items()
                 if descriptions_changed.get(n, 0) != (node.description != earlier[n])}
        check(not wrong, "each circle's new colour told once at the turn start (%s)" % sorted(wrong.items())[:3])
        left, right = grid_words(circles, "Left"), grid_words(circles, "Right")
        shades = [w for w in list(left.values()) + list(right.values())
                  if not re.fullmatch(r"(red|blue|green), shade [1-6] of 6", w)]
        check(not shades, "every circle says its family and shade (%s)" % shades[:3])
        differing = [place for place in right if right[place] != left[place]]
        if not check(len(differing) == 1, "exactly one circle's words differ from its partner's (%s)" % differing):
            return None
        target = differing[0]
        press_key("Right")
        at = (3, 3)
        middle = circles["Right grid, row 3, column 3"]
        check(wait_for(10, lambda: focus_heard and focus_heard[-1] == middle.name),
              "the first arrow key moves the focus to the middle circle (heard %s)" % focus_heard[-3:])
        check(focus_described and focus_described[-1] == right[at],
              "the cursor's circle is heard with its colour (%r)" % focus_described[-1:])
        if wrong_picks:
            if target == at:
                press_key("Left")
                at = (3, 2)
            for i in range(wrong_picks):
                press_key("space")
                check(wait_for(10, lambda: len(told) == before + i + 1), "the wrong pick is told (%s)" % told[before:])
            wait_for(2, lambda: False)
            wrong = told[before:]
            check(len(wrong) == wrong_picks and all(re.fullmatch(
                r"Wrong circle: 15 seconds added, time (\d+ minutes? )?\d+\.\d seconds\.", w) for w in wrong),
                "each wrong pick is told once, with its 15 seconds (%s)" % wrong)
        keys = ["Down"] * (target[0] - at[0]) + ["Up"] * (at[0] - target[0])
        keys += ["Right"] * (target[1] - at[1]) + ["Left"] * (at[1] - target[1])
        for key in keys:
            press_key(key)
        target_name = "Right grid, row %d, column %d" % target
        check(wait_for(10, lambda: not keys or (focus_heard and focus_heard[-1] == target_name)),
              "the arrows reach the differing circle (heard %s)" % focus_heard[-3:])
        found_before = [text_of(s) for s in scores]
        press_key("space")
        check(wait_for(10, lambda: pyatspi.STATE_SENSITIVE in states(start)), "Space on the differing circle finds it")
        check(wait_for(10, lambda: len(told) == before + wrong_picks + 1), "the find is told (%s)" % told[before:])
        wait_for(2, lambda: False)
        check(len(told) == before + wrong_picks + 1, "the find is told once (%s)" % told[before:])
        return found_before, told[-1] if len(told) > before + wrong_picks else ""

    # Player 1 picks wrong once; a find by player 1 scores nothing yet.
    picked = turn(1, 1)
    if picked:
        expected = "Player 1 found it in %s. Player 2's turn next." % spoken(text_of(times[0]))
        check(picked[1] == expected, "the first find is told as %r, not %r" % (expected, picked[1]))
    picked = turn(2, 0)
    if picked:
        gained = [int(text_of(s)) - int(b) for s, b in zip(scores, picked[0])]
        scorer = {(1, 1): "Both score 1 point.", (1, 0): "Player 1 scores 1 point.",
                  (0, 1): "Player 2 scores 1 point."}.get(tuple(gained), "?")
        expected = "Player 2 found it in %s. %s Player 1's turn next." % (spoken(text_of(times[1])), scorer)
        check(picked[1] == expected, "the round's end is told as %r, not %r" % (expected, picked[1]))


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
