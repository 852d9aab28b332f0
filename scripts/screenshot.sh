#!/usr/bin/env bash
# Takes the README's picture: the game on a private X server, a turn started
# with Space as a keyboard player starts it, the clock left to run a moment, the
# differing circle found and clicked, then the window saved as a PNG: the score,
# the stopped clock, and Next with the focus back on it.
# Usage: scripts/screenshot.sh [OUTPUT.png]   (default docs/screenshot.png)
# VELMORA_BUILD names another build tree than build/.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
source "$top/scripts/xvfb.sh"

output=$(realpath -m "${1:-$top/docs/screenshot.png}")
build=${VELMORA_BUILD:-$top/build}
need_packages "${build_packages[@]}" xvfb xdotool x11-utils imagemagick
build_tree "$build" >/dev/null
program=$build/app/velmora

game_pid=
# A killed process's wait fails; under set -e that must not skip stopping the server.
cleanup() {
    if [ -n "$game_pid" ]; then
        kill "$game_pid" 2>/dev/null || true
        wait "$game_pid" 2>/dev/null || true
    fi
    xvfb_stop
}
trap cleanup EXIT

xvfb_start 1600x720x24
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

"$program" &
game_pid=$!

window=
for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name '^Velmora$' 2>/dev/null | head -n 1) && [ -n "$window" ] && break
    kill -0 "$game_pid" 2>/dev/null || { echo "the game ended before its window appeared" >&2; exit 1; }
    sleep 0.1
done
[ -n "$window" ] || { echo "no Velmora window on $DISPLAY" >&2; exit 1; }
sleep 0.5

# No window manager here, so the window is its own frame. Its client area is
# the 500-pixel-high part below the menu bar; Start lies at (1354..1454, 459..490) in it.
geometry=$(xwininfo -id "$window")
x=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$geometry")
y=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$geometry")
height=$(awk '/^ *Height:/ {print $2}' <<<"$geometry")
client_top=$((y + height - 500))
xdotool key space
# Let the clock count a while before the find.
sleep 1.5

# The differing circle: the one pair of circle centres whose colours differ.
shot=$(mktemp --suffix=.png)
import -window root "$shot"
format=
for r in 1 2 3 4 5; do
    for c in 1 2 3 4 5; do
        cy=$((client_top + 10 + 96 * (r - 1) + 48))
        format+="%[hex:p{$((x + 10 + 96 * (c - 1) + 48)),$cy}] %[hex:p{$((x + 560 + 96 * (c - 1) + 48)),$cy}] "
    done
done
read -r -a colours < <(convert "$shot" -format "$format\n" info:)
rm -f "$shot"
for i in $(seq 0 24); do
    if [ "${colours[2 * i]}" != "${colours[2 * i + 1]}" ]; then
        xdotool mousemove --sync $((x + 560 + 96 * (i % 5) + 48)) $((client_top + 10 + 96 * (i / 5) + 48)) click 1
        break
    fi
done
# Away from the board, so that no pointer hovers over what the picture shows.
xdotool mousemove --sync $((x + 1300)) $((client_top + 400))
sleep 0.5

mkdir -p "$(dirname "$output")"
import -window "$window" "$output"
echo "saved $output ($(identify -format '%wx%h' "$output"))"
