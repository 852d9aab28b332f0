#!/usr/bin/env bash
# From twice the base density on, Qt scales the whole window by the whole
# factor: on a desktop of 192 dpi (Xft.dpi, as a desktop set to 200 % says
# it), and where the player asks for a factor of 2 (QT_SCALE_FACTOR,
# QT_SCREEN_SCALE_FACTORS), its place and size double, every stored position
# a logical pixel, and its picture is the same at twice the size: scaled back
# down it matches the unscaled one within the antialiasing of edges and
# glyphs. The menus are twice their unscaled size, so nothing in them is cut
# short. On Wayland, on an output of scale 2 (a headless weston), the window
# keeps its logical size and is drawn in a buffer of twice its pixels, crisp.
# Below twice nothing is scaled (density.sh).
# Usage: scaled.sh <path to velmora>
set -euo pipefail
velmora=${1:?usage: $0 <path to velmora>}
source "$(dirname "${BASH_SOURCE[0]}")/xserver.sh"

popup() { xdotool search --onlyvisible --class velmora 2>/dev/null | grep -vx "$window" | head -n 1; }
popup_open() { menu_window=$(popup); [ -n "$menu_window" ]; }
popup_closed() { [ -z "$(popup)" ]; }

# The Game menu, opened with the mouse at the middle of its title (scale times
# the unscaled one) and saved as a picture; $menu_size is its size.
shoot_game_menu() {
    local scale=$1 out=$2 bar=$3
    xdotool mousemove --sync $((win_x + scale * 20)) $((win_y + bar / 2)) click 1
    wait_for 20 popup_open || fail "the Game menu did not open"
    sleep 0.3
    import -window "$menu_window" "$out"
    menu_size=$(identify -format '%w %h' "$out")
    xdotool key Escape
    wait_for 20 popup_closed || fail "Escape did not close the Game menu"
}

# RMSE, normalised to 0..1, of two pictures of one size: edges and glyphs drawn
# at twice the size and averaged back differ a little (0.02), a control moved
# by 3 pixels a lot (0.2).
rmse() { compare -metric RMSE "$1" "$2" null: 2>&1 | sed -n 's/.*(\([0-9.e-]*\)).*/\1/p'; }
below() { awk -v e="${1:-1}" -v limit="$2" 'BEGIN { exit !(e < limit) }'; }

start_xserver 3200x1400
start_game "$velmora"
[ "$win_x,$win_y,$win_w" = "14,57,1459" ] || fail "unscaled: window at $win_x,$win_y, $win_w wide, not as stored"
sleep 0.5
shoot
convert "$work/shot.png" -crop "1459x500+$(cx 0)+$(cy 0)" +repage "$work/client1.png"
menu1=$menu_h
shoot_game_menu 1 "$work/menu1.png" "$menu1"
read -r menu1_w menu1_h <<<"$menu_size"
stop_game

declare -A bars
for way in Xft.dpi=192 QT_SCALE_FACTOR=2 QT_SCREEN_SCALE_FACTORS=2; do
    if [ "$way" = Xft.dpi=192 ]; then
        start_xserver 3200x1400 192
    else
        start_xserver 3200x1400
        export "${way?}"
    fi
    start_game "$velmora"
    unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS
    bar=$((win_h - 1000))
    bars[$way]=$bar
    [ "$win_x,$win_y,$win_w" = "28,114,2918" ] || fail "$way: window at $win_x,$win_y, $win_w wide, not 28,114 and 2918"
    [ "$bar" -gt 0 ] || fail "$way: the window is $win_h high, no room for its 1000 rows and a menu bar"
    sleep 0.5
    shoot
    convert "$work/shot.png" -crop "2918x1000+$win_x+$((win_y + bar))" +repage -filter box -resize 50% "$work/client2.png"
    error=$(rmse "$work/client1.png" "$work/client2.png") || true
    shoot_game_menu 2 "$work/menu2.png" "$bar"
    read -r menu2_w menu2_h <<<"$menu_size"
    echo "$way: the window scaled by 2 and back, normalised RMSE $error; menu bar $bar high;" \
        "Game menu $menu2_w x $menu2_h (unscaled $menu1_w x $menu1_h)"
    below "$error" 0.03 || fail "$way: the picture differs from the unscaled one: RMSE $error"
    [ "$menu2_w" -eq $((2 * menu1_w)) ] && [ "$menu2_h" -eq $((2 * menu1_h)) ] \
        || fail "$way: the Game menu is $menu2_w x $menu2_h, not twice $menu1_w x $menu1_h"
    convert "$work/menu2.png" -filter box -resize 50% "$work/menu2half.png"
    error=$(rmse "$work/menu1.png" "$work/menu2half.png") || true
    below "$error" 0.05 || fail "$way: the Game menu's entries differ from the unscaled ones: RMSE $error"
    stop_game
done
for way in QT_SCALE_FACTOR=2 QT_SCREEN_SCALE_FACTORS=2; do
    [ "${bars[$way]}" = "${bars[Xft.dpi=192]}" ] \
        || fail "the menu bar is ${bars[$way]} high by $way, ${bars[Xft.dpi=192]} at 192 dpi"
done
[ "${bars[Xft.dpi=192]}" -eq $((2 * menu1)) ] || fail "the menu bar is not twice its unscaled height: $menu1, then ${bars[Xft.dpi=192]}"
xvfb_stop

scratch=$work
source "$(dirname "${BASH_SOURCE[0]}")/../system/wayland.sh"
trap 'wayland_stop; cleanup' EXIT
if command -v weston >/dev/null; then
    declare -A drawn
    for scale in 1 2; do
        wayland_start 3840 2160 "$scale" || fail "weston did not start with an output of scale $scale"
        env -u DISPLAY XDG_RUNTIME_DIR="$wayland_runtime" WAYLAND_DISPLAY="$wayland_socket" WAYLAND_DEBUG=client \
            "$velmora" 2>"$work/wayland$scale.log" &
        game_pid=$!
        wayland_shown "$work/wayland$scale.log" || fail "Wayland, scale $scale: the window did not come up"
        sleep 1
        drawn[$scale]=$(wayland_main_surface "$work/wayland$scale.log")
        echo "Wayland, output scale $scale: buffer scale, window geometry, buffer: ${drawn[$scale]}"
        stop_game
        wayland_stop
    done
    read -r scale1 geometry1 buffer1 <<<"${drawn[1]}"
    read -r scale2 geometry2 buffer2 <<<"${drawn[2]}"
    [ "$scale1" = 1 ] && [ "$buffer1" = "$geometry1" ] || fail "Wayland at scale 1: drawn as ${drawn[1]}"
    [ "$scale2" = 2 ] || fail "Wayland at scale 2: buffer scale $scale2, not 2"
    [ "$geometry2" = "$geometry1" ] || fail "Wayland at scale 2: window geometry $geometry2, not $geometry1 as at scale 1"
    [ "$buffer2" = "$((2 * ${geometry1%x*}))x$((2 * ${geometry1#*x}))" ] \
        || fail "Wayland at scale 2: a buffer of $buffer2 for a window of $geometry1"
else
    echo "SKIPPED: no compositor to run the Wayland case on (package weston)"
fi
echo "PASS"
