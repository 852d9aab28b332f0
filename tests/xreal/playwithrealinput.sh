#!/usr/bin/env bash
# One turn played on a real X server with real input: the window's place and
# size, Start, a wrong press, the find, the score, and Game > Exit with status 0.
# What the program draws is read back from screenshots; no text is read.
# Usage: playwithrealinput.sh <path to velmora>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xvfb.sh"

velmora=${1:?usage: $0 <path to velmora>}
for tool in Xvfb xdotool xwininfo xdpyinfo import convert; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/test.sh installs it)"; exit 1; }
done

work=$(mktemp -d)
game_pid=
cleanup() {
    if [ -n "$game_pid" ]; then
        kill "$game_pid" 2>/dev/null || true
        wait "$game_pid" 2>/dev/null || true
    fi
    xvfb_stop
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    [ -f "$work/shot.png" ] && cp "$work/shot.png" "${TMPDIR:-/tmp}/velmora-xreal-failure.png" &&
        echo "last screenshot: ${TMPDIR:-/tmp}/velmora-xreal-failure.png"
    exit 1
}

# Polls a command until it succeeds: CI machines run many tests at once.
wait_for() {
    local seconds=$1; shift
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        [ $SECONDS -ge $deadline ] && return 1
        sleep 0.1
    done
}

xvfb_start 1920x1080x24 "$work/xvfb.log" || fail "no X server could be started: $(cat "$work/xvfb.log")"
echo "X server $DISPLAY (PID $xvfb_pid)"

# ctest sets the offscreen platform for the other tests; this one needs X.
env -u QT_QPA_PLATFORM "$velmora" >"$work/velmora.log" 2>&1 &
game_pid=$!

# Qt also owns an unmapped 1x1 leader window of the same name: take the visible one.
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Velmora$' | head -n 1) || true
[ -n "$window" ] || fail "no visible window named Velmora"

geometry() { xwininfo -id "$window" | sed -n "s/^ *$1: *//p"; }
win_x=$(geometry 'Absolute upper-left X')
win_y=$(geometry 'Absolute upper-left Y')
win_w=$(geometry 'Width')
win_h=$(geometry 'Height')
echo "window at $win_x,$win_y size ${win_w}x$win_h"
[ "$win_x" = 14 ] && [ "$win_y" = 57 ] || fail "window at $win_x,$win_y, not 14,57"
[ "$win_w" = 1459 ] || fail "window $win_w wide, not 1459"
menu_h=$((win_h - 500))
[ $menu_h -ge 15 ] && [ $menu_h -le 60 ] || fail "window $win_h high: a menu bar of $menu_h is not plausible"

# Client-area coordinates to screen coordinates.
cx() { echo $((win_x + $1)); }
cy() { echo $((win_y + menu_h + $1)); }

shoot() { import -window root "png:$work/shot.png" 2>/dev/null; }
# The colours of the given client points in the last screenshot, as RRGGBB words.
pixels() {
    local format=
    while [ $# -ge 2 ]; do
        format+="%[hex:p{$(cx "$1"),$(cy "$2")}] "
        shift 2
    done
    convert "$work/shot.png" -format "$format\n" info:
}
# A fingerprint of a client rectangle of the last screenshot.
region() { convert "$work/shot.png" -crop "$3x$4+$(cx "$1")+$(cy "$2")" +repage rgb:- | md5sum | cut -d' ' -f1; }

# The centres of the 25 circle pairs, left then right, in reading order.
centres=()
for r in 1 2 3 4 5; do
    for c in 1 2 3 4 5; do
        centres+=($((10 + 96 * (c - 1) + 48)) $((10 + 96 * (r - 1) + 48)) $((560 + 96 * (c - 1) + 48)) $((10 + 96 * (r - 1) + 48)))
    done
done

press() { xdotool mousemove "$(cx "$1")" "$(cy "$2")"; sleep 0.05; xdotool click 1; }

# The button's caption is black when it is enabled and grey when it is not; the
# inset keeps its frame out of the measure.
start_darkest() { convert "$work/shot.png" -crop "80x15+$(cx 1364)+$(cy 467)" -colorspace gray -format '%[fx:int(255*minima)]' info:; }
start_enabled() { shoot && [ "$(start_darkest)" -lt 80 ]; }
start_disabled() { shoot && [ "$(start_darkest)" -gt 120 ]; }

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

# The board must be fully drawn before it is read: not all red any more, and
# the same in two screenshots in a row.
previous=
coloured() {
    shoot && read -r -a colours < <(pixels "${centres[@]}") || return 1
    local now="${colours[*]}" last=$previous
    previous=$now
    [ "$now" = "$last" ] && printf '%s\n' "${colours[@]}" | grep -qv '^FF0000$'
}
wait_for 20 coloured || fail "the grids stayed red after Start"
differing=()
for i in $(seq 0 24); do
    [ "${colours[2 * i]}" != "${colours[2 * i + 1]}" ] && differing+=("$i")
done
[ ${#differing[@]} -eq 1 ] || fail "${#differing[@]} circle pairs differ, not 1 (${differing[*]})"
d=${differing[0]}
echo "differing circle: row $((d / 5 + 1)) column $((d % 5 + 1)) (${colours[2 * d]} on the left, ${colours[2 * d + 1]} on the right)"

clock_moved() { shoot && [ "$(time_region)" != "$time_before" ]; }
wait_for 20 clock_moved || fail "the time box did not change while the clock ran"

# A wrong press: no score, Start stays off, and the clock goes on.
w=$(((d + 1) % 25))
press "${centres[4 * w + 2]}" "${centres[4 * w + 3]}"
sleep 0.5
shoot
[ "$(start_darkest)" -gt 120 ] || fail "a wrong press enabled Start"
[ "$(score_region)" = "$score_before" ] || fail "a wrong press changed the score"
time_before=$(time_region)
wait_for 20 clock_moved || fail "the clock stopped after a wrong press"

press "${centres[4 * d + 2]}" "${centres[4 * d + 3]}"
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

# Game > Exit with the mouse: the menu opens as its own popup window, Exit the
# lower of its two entries.
press 30 $((-menu_h / 2))
popup_open() {
    popup=$(xdotool search --onlyvisible --class velmora 2>/dev/null | grep -vx "$window" | head -n 1)
    [ -n "$popup" ]
}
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
[ $status -eq 0 ] || { cat "$work/velmora.log"; fail "exit status $status after Game > Exit, not 0"; }
echo "PASS"
