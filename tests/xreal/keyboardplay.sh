#!/usr/bin/env bash
# The game played as a keyboard player plays it on a real X server: Space for
# Start/Next and the mouse only on circles. A one-player game of five turns,
# then a two-player round; on the way, the focus frame on the button, and a menu
# opened with the mouse and closed with Escape that leaves Space to the button.
# With --keys-alone, the same game with key presses alone: the arrows and Space
# for the circles, with wrong picks on the way that add the penalty, F10 for the
# menus, and the help window opened, its text scrolled, and closed from the
# keyboard, which then comes back to the game with no window manager to give it.
# What the program draws is read back from screenshots; no text is read.
# Usage: keyboardplay.sh <path to velmora> [--keys-alone]
set -euo pipefail
velmora=${1:?usage: $0 <path to velmora> [--keys-alone]}
mode=${2:-}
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

# Space starts a turn; the one differing circle is found in a screenshot.
start_turn() {
    local what=$1
    key space
    wait_for 20 start_disabled || fail "$what: Space did not start a turn"
    previous=
    wait_for 20 coloured || fail "$what: the grids were not coloured"
    differing_pairs
    [ ${#differing[@]} -eq 1 ] || fail "$what: ${#differing[@]} circle pairs differ, not 1"
}

# One turn: Space starts it, the differing circle is pressed with the mouse,
# and the button comes back enabled, with the focus.
turn() {
    local what=$1
    start_turn "$what"
    press_pair "${differing[0]}"
    wait_for 20 start_enabled || fail "$what: the find did not enable the button again"
    wait_for 5 has_focus_ring || fail "$what: the button did not get the focus back after the find"
}

# The circles in reading order, 0 to 24, as the differing pairs are numbered.
# A framed circle shows the highlight colour just inside the left edge of its
# square, beside the disc, where the frame's white shows otherwise.
framed_circles() {
    shoot || return 1
    local points=() i seen
    for i in $(seq 0 24); do
        points+=($((560 + 96 * (i % 5) + 2)) $((10 + 96 * (i / 5) + 20)))
    done
    read -r -a seen < <(pixels "${points[@]}")
    framed=()
    for i in $(seq 0 24); do
        [ "${seen[i]}" = FFFFFF ] || framed+=("$i")
    done
}
framed_only() { framed_circles && [ "${framed[*]}" = "$1" ]; }
framed_none() { framed_circles && [ ${#framed[@]} -eq 0 ]; }

# Moves the cursor from circle $at to circle $1, one arrow key a step.
move_to() {
    local to=$1 moves=() dr dc
    dr=$((to / 5 - at / 5))
    dc=$((to % 5 - at % 5))
    while [ "$dc" -gt 0 ]; do moves+=(Right); dc=$((dc - 1)); done
    while [ "$dc" -lt 0 ]; do moves+=(Left); dc=$((dc + 1)); done
    while [ "$dr" -gt 0 ]; do moves+=(Down); dr=$((dr - 1)); done
    while [ "$dr" -lt 0 ]; do moves+=(Up); dr=$((dr + 1)); done
    [ ${#moves[@]} -eq 0 ] || key "${moves[@]}"
    at=$to
}

# One turn with keys alone: Space starts it; before any arrow key no circle is
# framed; the first arrow frames the middle circle; $2 wrong picks of a circle
# like its partner; the arrows to the differing circle and Space; the frame
# goes and the button has the focus again.
key_turn() {
    local what=$1 wrong=${2:-0} target
    start_turn "$what"
    target=${differing[0]}
    framed_none || fail "$what: circles ${framed[*]} are framed before any arrow key"
    key Down
    wait_for 5 framed_only 12 || fail "$what: the first arrow key framed ${framed[*]:-nothing}, not the middle circle"
    at=12
    if [ "$wrong" -gt 0 ]; then
        # The middle circle, or its left neighbour where the middle one differs.
        [ "$target" -ne 12 ] || move_to 11
        for _ in $(seq "$wrong"); do key space; done
    fi
    move_to "$target"
    # Keys come in order: once the frame has moved on, the wrong picks were judged.
    wait_for 5 framed_only "$target" || fail "$what: the frame is on ${framed[*]:-nothing}, not on circle $target"
    start_disabled || fail "$what: a wrong pick ended the turn"
    key space
    wait_for 20 start_enabled || fail "$what: Space on the differing circle did not end the turn"
    wait_for 5 has_focus_ring || fail "$what: the button did not get the focus back after the find"
    framed_none || fail "$what: circles ${framed[*]} are still framed after the find"
}

# F10 by its key code: where the keymap lists F10 on more levels than xdotool
# knows (Debian unstable), xdotool holds Alt_L to type it, and Alt+F10 is another key.
f10() { xdotool key "$(xmodmap -pke | awk '$4 == "F10" { print $2; exit }')"; }

menu_open() { xdotool search --onlyvisible --class velmora 2>/dev/null | grep -vxq "$window"; }
menus_closed() { ! menu_open; }
help_open() { [ -n "$(xdotool search --onlyvisible --name '^Velmora Help$' 2>/dev/null)" ]; }
help_closed() { ! help_open; }

open_help() {
    f10
    wait_for 20 menu_open || fail "F10 did not open the first menu"
    sleep 0.2
    key Left
    sleep 0.2
    key Return
    wait_for 20 help_open || fail "F10, Left and Return did not open the help window"
    sleep 0.2
}
# A fingerprint of what the help text shows: its box, at 8, 10 in the help
# window, which this server leaves at its stored place with no frame round it.
help_text() {
    local id info x y
    id=$(xdotool search --onlyvisible --name '^Velmora Help$' | head -n 1) || return 1
    info=$(xwininfo -id "$id") || return 1
    x=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
    y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
    import -window root "png:$work/help.png" 2>/dev/null || return 1
    convert "$work/help.png" -crop "1060x481+$((x + 8))+$((y + 10))" +repage rgb:- | md5sum | cut -d' ' -f1
}
help_text_moved() { [ "$(help_text)" != "$1" ]; }
help_text_is() { [ "$(help_text)" = "$1" ]; }

keys_alone() {
    # One player, five turns. Eight wrong picks cost 120 s, and a find after
    # 120 s scores nothing: the score stays as it was. Every other find adds to it.
    local score now t wrong
    score=$(score_region 1162)
    for t in 1 2 3 4 5; do
        wrong=0
        [ "$t" != 2 ] || wrong=1
        [ "$t" != 4 ] || wrong=8
        key_turn "keys alone, one player, turn $t" "$wrong"
        now=$(score_region 1162)
        if [ "$wrong" -eq 8 ]; then
            [ "$now" = "$score" ] || fail "keys alone, turn $t: eight wrong picks did not cost the turn's points"
        else
            [ "$now" != "$score" ] || fail "keys alone, turn $t: the score did not change"
        fi
        score=$now
        echo "keys alone, one player: turn $t with $wrong wrong picks"
    done

    # F10 opens Game with New highlighted; Right goes on to Settings and into
    # Number of players, Down to 2, Return chooses it. Then F10 and Return: New.
    f10
    wait_for 20 menu_open || fail "F10 did not open the first menu"
    sleep 0.2
    key Right
    sleep 0.2
    key Right
    sleep 0.2
    key Down Return
    wait_for 20 menus_closed || fail "Return on 2 players did not close the menus"
    f10
    wait_for 20 menu_open || fail "F10 did not open the first menu again"
    sleep 0.2
    key Return
    wait_for 20 menus_closed || fail "Return on New did not close the menu"
    shoot
    read -r name2 < <(pixels 1440 48)
    [ "$name2" = FFFFFF ] || fail "player 2's name box is $name2 after New for two players, not enabled"
    wait_for 5 has_focus_ring || fail "the button has no focus after the menus"

    # Player 1's wrong pick adds 15 s to player 1's time: player 2 wins the round.
    local score1 score2
    score1=$(score_region 1162)
    score2=$(score_region 1354)
    key_turn "keys alone, two players, player 1" 1
    key_turn "keys alone, two players, player 2"
    [ "$(score_region 1162)" = "$score1" ] || fail "player 1 scored the round in spite of the wrong pick"
    [ "$(score_region 1354)" != "$score2" ] || fail "player 2 did not score the round"
    echo "keys alone, two players: a round played and scored"

    # Help > Help: F10, Left round to Help, Return. Page Down and End scroll its
    # text while Close has the keyboard, Home goes back up, Escape closes it.
    open_help
    local top
    top=$(help_text)
    key Next
    wait_for 5 help_text_moved "$top" || fail "Page Down did not scroll the help text"
    key End
    sleep 0.3
    [ "$(help_text)" != "$top" ] || fail "End did not scroll the help text"
    key Home
    wait_for 5 help_text_is "$top" || fail "Home did not scroll the help text back to its top"
    key Escape
    wait_for 20 help_closed || fail "Escape did not close the help window"
    wait_for 5 has_focus_ring || fail "the button has no focus after Escape closed the help window"
    # Again: Tab reaches Close, Space presses it, and the game has the keyboard back.
    open_help
    key Tab
    sleep 0.2
    key space
    wait_for 20 help_closed || fail "Tab and Space did not close the help window"
    wait_for 5 has_focus_ring || fail "the button has no focus after the help window"
    key space
    wait_for 20 start_disabled || fail "Space after the help window did not start the next round"
    echo "PASS"
}

if [ "$mode" = --keys-alone ]; then
    wait_for 20 start_enabled || fail "the button never showed enabled"
    wait_for 5 has_focus_ring || fail "no focus ring on the button at launch"
    keys_alone
    exit 0
fi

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
