#!/usr/bin/env bash
# One turn played on a real X server with real input: the window's place and
# size, Start, a wrong press, the find, the score, and Game > Exit with status 0.
# What the program draws is read back from screenshots; no text is read.
# Usage: playwithrealinput.sh <path to velmora>
set -euo pipefail
velmora=${1:?usage: $0 <path to velmora>}
source "$(dirname "${BASH_SOURCE[0]}")/xserver.sh"

start_xserver 1920x1080
start_game "$velmora"
echo "X server $DISPLAY (PID $xvfb_pid)"
echo "window at $win_x,$win_y size ${win_w}x$win_h"
[ "$win_x" = 14 ] && [ "$win_y" = 57 ] || fail "window at $win_x,$win_y, not 14,57"
[ "$win_w" = 1459 ] || fail "window $win_w wide, not 1459"
[ $menu_h -ge 15 ] && [ $menu_h -le 60 ] || fail "window $win_h high: a menu bar of $menu_h is not plausible"

time_region() { region 1162 107 100 31; }
score_region() { region 1162 172 100 31; }
button_region() { region 1354 459 100 31; }

# The first frame: the left grid's frame lies at client (5,5), which proves the
# client area begins right under the menu bar; every circle is red.
wait_for 20 start_enabled || fail "Start never showed enabled"
read -r left_edge inside top_edge above_top < <(pixels 5 100 7 100 100 5 100 4)
[ "$left_edge" = 000000 ] && [ "$inside" = FFFFFF ] && [ "$top_edge" = 000000 ] && [ "$above_top" != 000000 ] ||
    fail "the left grid's frame is not at client (5,5): $left_edge $inside $top_edge $above_top"
read -r -a colours < <(pixels "${centres[@]}")
for colour in "${colours[@]}"; do
    [ "$colour" = FF0000 ] || fail "a circle starts $colour, not red"
done
[ ${#colours[@]} -eq 50 ] || fail "read ${#colours[@]} circle colours, not 50"
time_before=$(time_region)
score_before=$(score_region)
start_before=$(button_region)

press 1404 474
wait_for 20 start_disabled || fail "Start stayed enabled after it was pressed"

wait_for 20 coloured || fail "the grids stayed red after Start"
differing_pairs
[ ${#differing[@]} -eq 1 ] || fail "${#differing[@]} circle pairs differ, not 1 (${differing[*]})"
d=${differing[0]}
echo "differing circle: row $((d / 5 + 1)) column $((d % 5 + 1)) (${colours[2 * d]} on the left, ${colours[2 * d + 1]} on the right)"

clock_moved() { shoot && [ "$(time_region)" != "$time_before" ]; }
wait_for 20 clock_moved || fail "the time box did not change while the clock ran"

# A wrong press: no score, Start stays off, and the clock goes on.
w=$(((d + 1) % 25))
press_pair "$w"
sleep 0.5
shoot
[ "$(start_darkest)" -gt 120 ] || fail "a wrong press enabled Start"
[ "$(score_region)" = "$score_before" ] || fail "a wrong press changed the score"
time_before=$(time_region)
wait_for 20 clock_moved || fail "the clock stopped after a wrong press"

press_pair "$d"
wait_for 20 start_enabled || fail "Start was not enabled again after the find"
# A screenshot of its own, so that no part of the frame can still be on its way.
sleep 0.2
shoot
[ "$(score_region)" != "$score_before" ] || fail "the score box did not change after the find"
[ "$(button_region)" != "$start_before" ] || fail "the button looks as it did before the first turn: no new caption"
# The clock has stopped: the time box holds still over several ticks.
time_after=$(time_region)
sleep 0.6
shoot
[ "$(time_region)" = "$time_after" ] || fail "the clock still runs after the find"

popup_open() {
    popup=$(xdotool search --onlyvisible --class velmora 2>/dev/null | grep -vx "$window" | head -n 1)
    [ -n "$popup" ]
}

# Help > Help: the Game menu opened with the mouse, Left wraps round to Help,
# whose first entry opens the help window. On X11 it is a window of its own at
# its stored place, tied to no other (a window manager would keep a transient
# over the game).
press 30 $((-menu_h / 2))
wait_for 20 popup_open || fail "the Game menu did not open"
sleep 0.2
xdotool key Left
sleep 0.3
xdotool key Return
help_open() { help=$(xdotool search --onlyvisible --name '^Velmora Help$' 2>/dev/null | head -n 1); [ -n "$help" ]; }
wait_for 20 help_open || fail "Help > Help did not open the help window"
sleep 0.2
read -r hx hy < <(xwininfo -id "$help" | awk -F: '/Absolute upper-left X/{x=$2} /Absolute upper-left Y/{y=$2} END{print x, y}')
[ "$hx $hy" = "249 143" ] || fail "the help window opened at $hx,$hy, not at 249,143"
transient=$(xprop -id "$help" WM_TRANSIENT_FOR 2>&1)
case "$transient" in
    *"not found"*) ;;
    *) fail "the help window is another window's transient on X11: $transient" ;;
esac
# Its Close button (974, 504, 94 x 31 in its client area) hides it.
xdotool mousemove $((hx + 1021)) $((hy + 519))
sleep 0.1
xdotool click 1
help_closed() { [ -z "$(xdotool search --onlyvisible --name '^Velmora Help$' 2>/dev/null)" ]; }
wait_for 20 help_closed || fail "Close did not hide the help window"

# Game > Exit with the mouse: the menu opens as its own popup window, Exit the
# lower of its two entries.
press 30 $((-menu_h / 2))
wait_for 20 popup_open || fail "the Game menu did not open"
sleep 0.2
read -r px py pw ph < <(xwininfo -id "$popup" |
    awk -F: '/Absolute upper-left X/{x=$2} /Absolute upper-left Y/{y=$2} /Width/{w=$2} /Height/{h=$2} END{print x, y, w, h}')
xdotool mousemove $((px + 30)) $((py + ph * 3 / 4))
sleep 0.1
xdotool click 1

# An ended child stays a zombie until it is waited for.
gone() {
    local state
    state=$(awk '{print $3}' "/proc/$game_pid/stat" 2>/dev/null)
    [ -z "$state" ] || [ "$state" = Z ]
}
wait_for 30 gone || fail "the program still runs 30 s after Game > Exit"
status=0
wait "$game_pid" || status=$?
game_pid=
[ $status -eq 0 ] || fail "exit status $status after Game > Exit, not 0"
echo "PASS"
