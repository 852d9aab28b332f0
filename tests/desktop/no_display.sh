#!/usr/bin/env bash
# Started where no display can be opened, or on a platform that is not a
# desktop's, the program says so in one line on stderr and exits with status 1:
# no abort, no core dump, nothing on stdout, no other program's words.
# With --wayland, only the Wayland session whose compositor is gone, which
# needs Qt's Wayland platform plug-in (package qt6-wayland) in
# PLATFORM_PLUGIN_DIR; where it is missing, that case is skipped and says so.
# Usage: no_display.sh PROGRAM [--wayland PLATFORM_PLUGIN_DIR]
set -euo pipefail
usage="usage: $0 PROGRAM [--wayland PLATFORM_PLUGIN_DIR]"
program=${1:?$usage}
wayland=
if [ $# -gt 1 ]; then
    [ "$2" = --wayland ] && [ -n "${3:-}" ] || { echo "$usage" >&2; exit 2; }
    wayland=$3
fi
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

# A display number no X server here answers to.
free_display() {
    local n=987
    while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
    echo ":$n"
}

# Runs the program with the given environment changes; a program that found a
# display would run on, so a time limit ends it. The one line must match
# $expected, and say "graphical display" only where that is the cause.
expected='needs a graphical display'
expect_clean_exit() {
    local case=$1 status=0 before=$failures
    shift
    timeout -s KILL 30 env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" "$program" \
        >"$scratch/out" 2>"$scratch/err" </dev/null || status=$?
    [ "$status" -eq 1 ] || fail "$case: exit status $status, not 1"
    [ ! -s "$scratch/out" ] || fail "$case: wrote to stdout: $(cat "$scratch/out")"
    local lines
    lines=$(wc -l <"$scratch/err")
    [ "$lines" -eq 1 ] || fail "$case: $lines lines on stderr, not one"
    grep -qE "^velmora: .*$expected" "$scratch/err" || fail "$case: stderr does not say \"$expected\""
    if [ "$expected" != 'needs a graphical display' ] && grep -qi 'graphical display' "$scratch/err"; then
        fail "$case: blames a missing display"
    fi
    if [ "$failures" -ne "$before" ]; then
        echo "--- $case stderr:" >&2
        cat "$scratch/err" >&2
    fi
}

if [ -n "$wayland" ]; then
    # A Wayland session whose compositor is gone.
    # libqwayland-generic.so up to Qt 6.8, libqwayland.so in later releases.
    if ! compgen -G "$wayland/libqwayland*.so" >/dev/null; then
        echo "SKIPPED: no Wayland platform plug-in in $wayland (package qt6-wayland): the Wayland case is not checked"
        exit 77
    fi
    mkdir -m 700 "$scratch/runtime"
    expect_clean_exit "WAYLAND_DISPLAY with no compositor" XDG_RUNTIME_DIR="$scratch/runtime" WAYLAND_DISPLAY=wayland-velmora-none
    finish
fi

expect_clean_exit "no display variables"
expect_clean_exit "DISPLAY with no server" DISPLAY="$(free_display)"

# A desktop game runs on the desktop's platforms only: not as a VNC server
# open to the network, not invisibly, not on a framebuffer console.
for platform in vnc "vnc:port=5900" offscreen minimal linuxfb eglfs "xcb;vnc"; do
    expected="the display platform \"$platform\" is not one the game runs on" \
        expect_clean_exit "QT_QPA_PLATFORM=$platform" QT_QPA_PLATFORM="$platform" DISPLAY="$(free_display)"
done

finish
