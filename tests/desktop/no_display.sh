#!/usr/bin/env bash
# Started where no display is named at all (a console, ssh without X
# forwarding), the program says so in one line on stderr and exits with status
# 1. Where a display is named but cannot be opened, what Qt says of it stands,
# and the program ends after it in one line of its own, with status 1: no
# abort, no core dump, nothing on stdout. With --wayland, only the Wayland
# session whose compositor is gone, which needs Qt's Wayland platform plug-in
# (package qt6-wayland) in PLATFORM_PLUGIN_DIR; where it is missing, that case
# is skipped and says so.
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
# display would run on, so a time limit ends it. It must end with status 1 and
# nothing on stdout, its last line on stderr its own: "velmora: cannot start:".
# With only=true that line is all it says.
expect_clean_exit() {
    local case=$1 only=$2 status=0 before=$failures
    shift 2
    mkdir -p -m 700 "$scratch/runtime"
    (ulimit -c 0; exec timeout -s KILL 30 env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
        XDG_RUNTIME_DIR="$scratch/runtime" "$@" "$program") >"$scratch/out" 2>"$scratch/err" </dev/null || status=$?
    [ "$status" -eq 1 ] || fail "$case: exit status $status, not 1"
    [ ! -s "$scratch/out" ] || fail "$case: wrote to stdout: $(cat "$scratch/out")"
    tail -n 1 "$scratch/err" | grep -qE '^velmora: cannot start: .+' || fail "$case: the last line is not the game's own"
    if $only; then
        [ "$(wc -l <"$scratch/err")" -eq 1 ] || fail "$case: $(wc -l <"$scratch/err") lines on stderr, not one"
        grep -qE '^velmora: .*needs a graphical display' "$scratch/err" || fail "$case: it does not say a display is needed"
    else
        # Qt's own lines say why, and the game's line says that no display came up.
        [ "$(wc -l <"$scratch/err")" -ge 2 ] || fail "$case: nothing of Qt's reason stands before the game's line"
        tail -n 1 "$scratch/err" | grep -qx 'velmora: cannot start: no display could be opened' \
            || fail "$case: the last line does not say that no display could be opened"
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
    expect_clean_exit "WAYLAND_DISPLAY with no compositor" false WAYLAND_DISPLAY=wayland-velmora-none
    finish
fi

expect_clean_exit "no display variables" true
expect_clean_exit "DISPLAY with no server" false DISPLAY="$(free_display)"
# A platform the player names is Qt's to open, and Qt's to fail.
expect_clean_exit "a platform named, no display" false QT_QPA_PLATFORM=xcb
finish
