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
stop_game

QT_SCALE_FACTOR=2 start_game "$velmora"
bar=$((win_h - 1000))
[ "$win_x,$win_y,$win_w" = "28,114,2918" ] || fail "scaled by 2: window at $win_x,$win_y, $win_w wide, not 28,114 and 2918"
[ "$bar" -gt 0 ] || fail "scaled by 2: the window is $win_h high, no room for its 1000 rows and a menu bar"
sleep 0.5
shoot
convert "$work/shot.png" -crop "2918x1000+$win_x+$((win_y + bar))" +repage -filter box -resize 50% "$work/client2.png"

# RMSE over the whole client area, normalised to 0..1: edges and glyphs drawn
# at twice the size and averaged back differ a little, a moved or missing
# control a lot.
error=$(compare -metric RMSE "$work/client1.png" "$work/client2.png" null: 2>&1 | sed -n 's/.*(\([0-9.e-]*\)).*/\1/p') || true
echo "scaled by 2 and back: normalised RMSE $error"
awk -v e="${error:-1}" 'BEGIN { exit !(e < 0.03) }' || fail "the scaled picture differs from the unscaled one: RMSE $error"
stop_game
echo "PASS"
