#!/usr/bin/env bash
# The keyboard comes back to the main window when a message box or the help
# window closes, on an X server with no window manager (as in a kiosk session)
# and with the pointer outside every window of the game, where the X server
# would hand the keyboard to the root window: the next key is still the game's.
# Real input (xdotool), judged from screenshots.
# Usage: keyboardback.sh <path to velmora>
set -euo pipefail
velmora=${1:?usage: $0 <path to velmora>}
source "$(dirname "${BASH_SOURCE[0]}")/xserver.sh"

start_xserver 1920x1080
start_game "$velmora"
key() { xdotool key "$@"; }
# F10 by its key code: where the keymap lists F10 on more levels than xdotool
# knows (Debian unstable), xdotool holds Alt_L to type it.
f10() { xdotool key "$(xmodmap -pke | awk '$4 == "F10" { print $2; exit }')"; }
shown() { [ -n "$(xdotool search --onlyvisible --name "$1" 2>/dev/null)" ]; }
gone() { ! shown "$1"; }
# Below and right of the game's windows: the main one ends at 1473, 600, the
# help window at 1325, 684.
xdotool mousemove 1800 1000
wait_for 20 start_enabled || fail "the button never showed enabled"

# Help > About with the keyboard, and its OK with Return.
f10
sleep 0.3
key Left
sleep 0.3
key Down Return
wait_for 20 shown '^About "Velmora"$' || fail "F10, Left, Down and Return did not open the About box"
sleep 0.3
key Return
wait_for 20 gone '^About "Velmora"$' || fail "Return did not close the About box"
key space
wait_for 20 start_disabled || fail "after the About box closed, Space did not reach the game"
echo "the keyboard came back after a message box"

# Help > Help during the turn, closed with Escape: the first arrow then frames
# the middle circle, as only the game's keyboard does.
f10
sleep 0.3
key Left
sleep 0.3
key Return
wait_for 20 shown '^Velmora Help$' || fail "F10, Left and Return did not open the help window"
sleep 0.3
key Escape
wait_for 20 gone '^Velmora Help$' || fail "Escape did not close the help window"
key Down
# The cursor's frame shows beside the middle circle's disc, where the frame's white shows otherwise.
middle_framed() {
    local seen
    shoot && read -r seen < <(pixels $((560 + 96 * 2 + 2)) $((10 + 96 * 2 + 20))) && [ "$seen" != FFFFFF ]
}
wait_for 10 middle_framed || fail "after the help window closed, an arrow key did not reach the game"
echo "the keyboard came back after the help window"
echo "PASS"
