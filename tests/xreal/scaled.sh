#!/usr/bin/env bash
# A scale factor the player asks for (QT_SCALE_FACTOR=2) scales the whole
# window alike: its place and size double, every stored position is a logical
# pixel, and its picture is the same, at twice the size; scaled back down it
# matches the unscaled one within the antialiasing of edges and glyphs.
# Without a factor nothing is scaled (density.sh).
# Usage: scaled.sh <path to velmora>
set -euo pipefail
velmora=${1:?usage: $0 <path to velmora>}
source "$(dirname "${BASH_SOURCE[0]}")/xserver.sh"

start_xserver 3200x1400
start_game "$velmora"
[ "$win_x,$win_y,$win_w" = "14,57,1459" ] || fail "unscaled: window at $win_x,$win_y, $win_w wide, not as stored"
sleep 0.5
shoot
convert "$work/shot.png" -crop "1459x500+$(cx 0)+$(cy 0)" +repage "$work/client1.png"
menu1=$menu_h
stop_game

# The same by the factor for all of Qt and by the one for the screen, with
# which Qt measures points by a lower density: the menus grow alike.
declare -A bars
for factor in QT_SCALE_FACTOR=2 QT_SCREEN_SCALE_FACTORS=2; do
    export "${factor?}"
    start_game "$velmora"
    unset "${factor%%=*}"
    bar=$((win_h - 1000))
    bars[$factor]=$bar
    [ "$win_x,$win_y,$win_w" = "28,114,2918" ] || fail "$factor: window at $win_x,$win_y, $win_w wide, not 28,114 and 2918"
    [ "$bar" -gt 0 ] || fail "$factor: the window is $win_h high, no room for its 1000 rows and a menu bar"
    sleep 0.5
    shoot
    convert "$work/shot.png" -crop "2918x1000+$win_x+$((win_y + bar))" +repage -filter box -resize 50% "$work/client2.png"
    # RMSE over the whole client area, normalised to 0..1: edges and glyphs drawn
    # at twice the size and averaged back differ a little (0.02), a control
    # moved by 3 pixels a lot (0.2).
    error=$(compare -metric RMSE "$work/client1.png" "$work/client2.png" null: 2>&1 \
        | sed -n 's/.*(\([0-9.e-]*\)).*/\1/p') || true
    echo "$factor: the window scaled by 2 and back, normalised RMSE $error; menu bar $bar high"
    awk -v e="${error:-1}" 'BEGIN { exit !(e < 0.03) }' || fail "$factor: the picture differs from the unscaled one: RMSE $error"
    stop_game
done
[ "${bars[QT_SCALE_FACTOR=2]}" = "${bars[QT_SCREEN_SCALE_FACTORS=2]}" ] \
    || fail "the menu bar is ${bars[QT_SCALE_FACTOR=2]} high by QT_SCALE_FACTOR, ${bars[QT_SCREEN_SCALE_FACTORS=2]} by QT_SCREEN_SCALE_FACTORS"
[ "${bars[QT_SCALE_FACTOR=2]}" -ge $((2 * menu1 - 1)) ] || fail "the menu bar did not grow with the window: $menu1, then ${bars[QT_SCALE_FACTOR=2]}"
echo "PASS"
