#!/usr/bin/env bash
# A screen reader reads the window as Qt's own accessibility rule lets it: with
# a session bus and at-spi2 running, where at-spi2 hands out its bus only on
# the session bus (as in a Wayland session), and, where Qt follows at-spi2's
# status (6.8 and later), when the reader starts after the game. With no
# assistive technology there, Qt 6.4 keeps its bridge off; later Qt switches
# it on for any bus it finds.
# Usage: screen_reader.sh PROGRAM
set -euo pipefail
program=${1:?usage: $0 PROGRAM}
# The Qt the program runs with, by the file name of its core library.
qt_core=$(readlink -f "$(ldd "$program" | awk '/libQt6Core\.so/ { print $3 }')")
qt_version=${qt_core##*.so.}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/xserver.sh"
start_xserver

# at-spi2 keeps its bus socket in the runtime folder; nothing lands in the real home.
export HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -p "$HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
dbus-daemon --session --nofork --nopidfile --address="unix:path=$scratch/session-bus" >/dev/null 2>&1 &
cleanup_steps+=("kill $!")
for _ in $(seq 100); do [ -S "$scratch/session-bus" ] && break; sleep 0.1; done
export DBUS_SESSION_BUS_ADDRESS="unix:path=$scratch/session-bus"
launcher=$(command -v at-spi-bus-launcher || echo /usr/libexec/at-spi-bus-launcher)
"$launcher" --launch-immediately >/dev/null 2>&1 &
cleanup_steps=("kill $!" "${cleanup_steps[@]}")
for _ in $(seq 100); do
    xprop -root AT_SPI_BUS 2>/dev/null | grep -q '= "' && break
    sleep 0.1
done
xprop -root AT_SPI_BUS | grep -q '= "' || { echo "at-spi2 did not advertise its bus" >&2; exit 1; }

# A screen reader says it is there, as Orca does, and Qt's rule switches the
# bridge on. at-spi2-core 2.62 has dropped ScreenReaderEnabled: IsEnabled says it there.
status_set() {
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
        string:org.a11y.Status "string:$1" "variant:boolean:$2" >/dev/null
}
reader_status() {
    status_set IsEnabled "$1"
    if dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Get \
        string:org.a11y.Status string:ScreenReaderEnabled >/dev/null 2>&1; then
        status_set ScreenReaderEnabled "$1"
    fi
}

# The program started in the given environment; the reader, on the session bus,
# looks for it by its name and its window's title.
start_game() {
    env "$@" "$program" >"$scratch/out" 2>&1 </dev/null &
    game=$!
}
end_game() {
    kill "$game" 2>/dev/null || true
    wait "$game" 2>/dev/null || true
}
read_case() {
    local case=$1
    shift
    start_game "$@"
    /usr/bin/python3 "$here/find_window.py" velmora Velmora 20 >/dev/null 2>"$scratch/reader" \
        || fail "$case: $(cat "$scratch/reader")"
    end_game
}

# With no assistive technology the bridge stays off on Qt 6.4; from Qt 6.8 on
# Qt switches it on for any bus it finds.
reader_status false
start_game
timeout 20 xdotool search --sync --onlyvisible --name '^Velmora$' >/dev/null || fail "the window did not come up"
qt68=false
[ "$(printf '%s\n' "$qt_version" 6.8 | sort -V | head -n 1)" = 6.8 ] && qt68=true
if ! $qt68 && /usr/bin/python3 "$here/find_window.py" velmora Velmora 3 >/dev/null 2>&1; then
    fail "with no assistive technology, the game registered with at-spi2 (Qt $qt_version)"
fi
# A screen reader started after the game still finds it where Qt follows
# at-spi2's status as it changes; Qt 6.4 reads it once, as it starts.
reader_status true
if $qt68; then
    /usr/bin/python3 "$here/find_window.py" velmora Velmora 20 >/dev/null 2>"$scratch/reader" \
        || fail "a reader started after the game: $(cat "$scratch/reader")"
else
    echo "SKIPPED: Qt $qt_version reads at-spi2's status once, as it starts: a reader started later is not tried"
fi
end_game

read_case "with a session bus"
# As in a Wayland session: the root window names no bus, and at-spi2 hands it
# out on the session bus.
xprop -root -remove AT_SPI_BUS
read_case "with a session bus, the bus handed out there"

finish
