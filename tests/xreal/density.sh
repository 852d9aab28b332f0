#!/usr/bin/env bash
# The main window on a 96-dpi, a 120-dpi and a 144-dpi desktop (Xft.dpi, as
# desktops set it): Qt scales by whole factors only, so below twice the base
# density its client area is the same pixel for pixel, at its stored place,
# while the menu bar, the menus and the message boxes grow with the desktop's
# density. (From twice on the whole window is scaled: scaled.sh.)
# Usage: density.sh <path to velmora>
set -euo pipefail
velmora=${1:?usage: $0 <path to velmora>}
source "$(dirname "${BASH_SOURCE[0]}")/xserver.sh"

size_of() { xwininfo -id "$1" | awk '/^ *Width:/{w=$2} /^ *Height:/{h=$2} END{print w, h}'; }
other_window() { xdotool search --onlyvisible --class velmora 2>/dev/null | grep -vx "$window" | head -n 1; }
popup_open() { popup=$(other_window); [ -n "$popup" ]; }
popup_closed() { [ -z "$(other_window)" ]; }
box_open() { box=$(xdotool search --onlyvisible --name '^About "Velmora"$' 2>/dev/null | head -n 1); [ -n "$box" ]; }

declare -A bar menu about
for dpi in 96 120 144; do
    start_xserver 1920x1080 "$dpi"
    start_game "$velmora"
    [ "$win_x,$win_y,$win_w" = "14,57,1459" ] || fail "$dpi dpi: window at $win_x,$win_y, $win_w wide"
    bar[$dpi]=$menu_h
    sleep 0.5
    shoot
    convert "$work/shot.png" -crop "1459x500+$(cx 0)+$(cy 0)" +repage "$work/client$dpi.png"

    # The Settings menu, opened with the mouse and closed with Escape.
    press 98 $((-menu_h / 2))
    wait_for 20 popup_open || fail "$dpi dpi: the Settings menu did not open"
    sleep 0.2
    menu[$dpi]=$(size_of "$popup")
    xdotool key Escape
    wait_for 20 popup_closed || fail "$dpi dpi: Escape did not close the menu"

    # Help > About: the Game menu opened with the mouse (its title is first,
    # wherever the font puts the others); Left wraps round to Help, whose first
    # entry is then highlighted, and Down goes to About.
    press 20 $((-menu_h / 2))
    wait_for 20 popup_open || fail "$dpi dpi: the Game menu did not open"
    sleep 0.2
    xdotool key Left
    sleep 0.3
    xdotool key Down Return
    wait_for 20 box_open || fail "$dpi dpi: the About box did not open"
    sleep 0.3
    about[$dpi]=$(size_of "$box")
    echo "$dpi dpi: menu bar ${bar[$dpi]} high, Settings menu ${menu[$dpi]}, About box ${about[$dpi]}"

    stop_game
    xvfb_stop
done

# compare fails when the pictures differ; the count it prints is what is judged
# (ImageMagick 7 adds the normalised figure in parentheses after it).
for dpi in 120 144; do
    differing_pixels=$(compare -metric AE "$work/client96.png" "$work/client$dpi.png" null: 2>&1) || true
    differing_pixels=${differing_pixels%% *}
    [ "$differing_pixels" = 0 ] || fail "the client area differs in $differing_pixels pixels between 96 and $dpi dpi"
done
for pair in "96 120" "120 144"; do
    read -r lower higher <<<"$pair"
    [ "${bar[$higher]}" -gt "${bar[$lower]}" ] || fail "the menu bar did not grow from $lower to $higher dpi"
    read -r wl hl <<<"${menu[$lower]}"; read -r wh hh <<<"${menu[$higher]}"
    [ "$wh" -gt "$wl" ] && [ "$hh" -gt "$hl" ] || fail "the Settings menu did not grow from $lower to $higher dpi"
    # Qt keeps a message box's text within a width of its own and wraps it: the box grows in height.
    read -r wl hl <<<"${about[$lower]}"; read -r wh hh <<<"${about[$higher]}"
    [ "$wh" -ge "$wl" ] && [ "$hh" -gt "$hl" ] || fail "the About box did not grow from $lower to $higher dpi"
done
echo "PASS"
