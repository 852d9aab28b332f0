#!/usr/bin/env bash
# The game played as a keyboard player plays it on a real X server: Space for
# Start/Next and the mouse only on circles. A one-player game of five turns,
# then a two-player round; on the way, the focus frame on the button, and a menu
# opened with the mouse and closed with Escape that leaves Space to the button.
# What the program draws is read back from screenshots; no text is read.
# Usage: keyboardplay.sh <path to velmora>
set -euo pipefail
velmora=${1:?usage: $0 <path to velmora>}
source "$(dirname "${BASH_SOURCE[0]}")/xserver.sh"

start_xserver 1920x1080
start_game "$velmora"
echo "X server $DISPLAY (PID $xvfb_pid), window at $win_x,$win_y size ${win_w}x$win_h"

key() { xdotool key "$@"; }

# The focus ring runs just inside the button's edge, in the highlight colour:
# clearly blue there, where an unfocused button is grey.
focus_ring() {
    local rgb
    rgb=$(convert "$work/shot.png" -format "%[fx:int(255*p{$(cx 1356),$(cy 474)}.r)] %[fx:int(255*p{$(cx 1356),$(cy 474)}.b)]" info:)
    read -r red blue <<<"$rgb"
    [ $((blue - red)) -gt 60 ]
}
has_focus_ring() { shoot && focus_ring; }
score_region() { shoot && region "$1" 172 100 31; }
name_colour() { shoot && pixels "$1" 50; }

# One turn: Space starts it, the differing circle is found in a screenshot and
# pressed with the mouse, and the button comes back enabled, with the focus.
turn() {
    local what=$1
    key space
    wait_for 20 start_disabled || fail "$what: Space did not start a turn"
    previous=
    wait_for 20 coloured || fail "$what: the grids were not coloured"
    differing_pairs
    [ ${#differing[@]} -eq 1 ] || fail "$what: ${#differing[@]} circle pairs differ, not 1"
    press_pair "${differing[0]}"
    wait_for 20 start_enabled || fail "$what: the find did not enable the button again"
    wait_for 5 has_focus_ring || fail "$what: the button did not get the focus back after the find"
}

wait_for 20 start_enabled || fail "the button never showed enabled"
wait_for 5 has_focus_ring || fail "no focus ring on the button at launch"

# One player, five turns: every find adds to the score.
score=$(score_region 1162)
for t in 1 2 3 4 5; do
    turn "one player, turn $t"
    now=$(score_region 1162)
    [ "$now" != "$score" ] || fail "one player, turn $t: the score did not change"
    score=$now
    echo "one player: turn $t scored"
done

# A menu opened with the mouse and closed with Escape: the next Space is the
# button's again, not the menu bar's.
menu_open() { xdotool search --onlyvisible --class velmora 2>/dev/null | grep -vxq "$window"; }
press 98 $((-menu_h / 2))
wait_for 20 menu_open || fail "the Settings menu did not open"
sleep 0.2
key Escape
wait_for 20 bash -c "! xdotool search --onlyvisible --class velmora | grep -vxq $window" ||
    fail "Escape did not close the Settings menu"
wait_for 5 has_focus_ring || fail "the button lost its focus ring after Escape on a menu"

# Two players: Settings > Number of players > 2 and Game > New, opened with the
# mouse and chosen with the arrows.
press 98 $((-menu_h / 2))
wait_for 20 menu_open || fail "the Settings menu did not open"
sleep 0.2
key Down Right
sleep 0.3
key Down Return
sleep 0.3
press 30 $((-menu_h / 2))
wait_for 20 menu_open || fail "the Game menu did not open"
sleep 0.2
key Down Return
sleep 0.3
# New for two players enables player 2's name box: white, no longer greyed.
shoot
read -r name2 < <(pixels 1440 48)
[ "$name2" = FFFFFF ] || fail "player 2's name box is $name2 after New for two players, not enabled"
wait_for 5 has_focus_ring || fail "the button has no focus after the menus"
wait_for 5 start_enabled || fail "the button is not enabled after New"

score1=$(score_region 1162)
score2=$(score_region 1354)
turn "two players, player 1"
read -r lime1 < <(pixels 1120 50)
[ "$lime1" = 00FF00 ] || fail "player 1's name box is $lime1 during player 1's turn, not lime"
turn "two players, player 2"
read -r lime2 none1 < <(pixels 1320 50 1120 50)
[ "$lime2" = 00FF00 ] && [ "$none1" != 00FF00 ] ||
    fail "after player 2's turn the name boxes are $none1 and $lime2, not player 2's lit"
after1=$(score_region 1162)
after2=$(score_region 1354)
[ "$after1" != "$score1" ] || [ "$after2" != "$score2" ] || fail "the two-player round scored for nobody"
echo "two players: a round played and scored"

# Done from the keyboard too: the round's end leaves the focus on the button, so
# one more Space starts player 1's next turn.
key space
wait_for 20 start_disabled || fail "Space after the round did not start the next one"
echo "PASS"
