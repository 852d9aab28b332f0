#!/usr/bin/env bash
# On a screen smaller than the window the program keeps the stored place and
# size, says so in one line on standard error, and goes on; on a large enough
# screen it says nothing. On native Wayland (a headless weston) the notice
# counts only the window's own size.
# Usage: smallscreen.sh <path to velmora>
set -euo pipefail
velmora=${1:?usage: $0 <path to velmora>}
source "$(dirname "${BASH_SOURCE[0]}")/xserver.sh"

notice='^velmora: the window needs a screen of at least [0-9]+ x [0-9]+ pixels; this one is ([0-9]+ x [0-9]+), so part of the window lies off-screen$'

# With no window manager the window is its own frame: its right edge is at
# 14 + 1459, its bottom at 57 + the menu bar + 500.
for case in "1366x768 small" "1920x1080 large" "1472x1080 small" "1473x1080 large" "1920x560 small"; do
    read -r size kind <<<"$case"
    start_xserver "$size"
    start_game "$velmora"
    [ "$win_x,$win_y,$win_w" = "14,57,1459" ] || fail "$size: window at $win_x,$win_y, $win_w wide, not as stored"
    # The program goes on: it is still there and draws its first frame.
    sleep 1
    kill -0 "$game_pid" 2>/dev/null || fail "$size: the program ended"
    lines=$(grep -cE "$notice" "$work/velmora.log") || true
    if [ "$kind" = small ]; then
        [ "$lines" -eq 1 ] || fail "$size: $lines notices of a small screen, not 1"
        screen=$(sed -nE "s/$notice/\\1/p" "$work/velmora.log")
        [ "$screen" = "${size/x/ x }" ] || fail "$size: the notice names a screen of $screen"
    else
        [ "$lines" -eq 0 ] || fail "$size: a notice of a small screen on a screen that holds the window"
    fi
    grep -q . "$work/velmora.log" && [ "$kind" = large ] && fail "$size: the program said something: $(head -n 1 "$work/velmora.log")"
    echo "$size: as expected for a $kind screen"
    stop_game
    xvfb_stop
done

# On native Wayland the compositor places the window: only its own size counts.
scratch=$work
source "$(dirname "${BASH_SOURCE[0]}")/../system/wayland.sh"
trap 'wayland_stop; cleanup' EXIT
if command -v weston >/dev/null; then
    for case in "1024x640 small" "1920x1080 large"; do
        read -r size kind <<<"$case"
        wayland_start "${size%x*}" "${size#*x}" || fail "$size: weston did not start"
        env -u DISPLAY XDG_RUNTIME_DIR="$wayland_runtime" WAYLAND_DISPLAY="$wayland_socket" WAYLAND_DEBUG=client \
            "$velmora" 2>"$work/wayland.log" &
        game_pid=$!
        wayland_shown "$work/wayland.log" || fail "Wayland $size: the window did not come up"
        sleep 1
        without_protocol_log "$work/wayland.log" >"$work/velmora.log"
        lines=$(grep -cE "$notice" "$work/velmora.log") || true
        if [ "$kind" = small ]; then
            [ "$lines" -eq 1 ] || fail "Wayland $size: $lines notices of a small screen, not 1"
            grep -qE '^velmora: the window needs a screen of at least 1459 x ' "$work/velmora.log" \
                || fail "Wayland $size: the notice counts more than the window: $(cat "$work/velmora.log")"
        else
            [ ! -s "$work/velmora.log" ] || fail "Wayland $size: the program said something: $(head -n 1 "$work/velmora.log")"
        fi
        echo "Wayland $size: as expected for a $kind screen"
        stop_game
        wayland_stop
    done
else
    echo "SKIPPED: no compositor for the Wayland cases (package weston)"
fi
echo "PASS"
