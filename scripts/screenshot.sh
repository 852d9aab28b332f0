#!/usr/bin/env bash
# Takes the README's picture: the game on a private X server, Start clicked,
# the clock left to run a moment, then the window saved as a PNG.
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
xdotool mousemove --sync $((x + 1404)) $((client_top + 474)) click 1
# Let the clock count a while before the picture.
sleep 1.5

mkdir -p "$(dirname "$output")"
import -window "$window" "$output"
echo "saved $output ($(identify -format '%wx%h' "$output"))"
