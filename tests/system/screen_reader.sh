#!/usr/bin/env bash
# A screen reader still reads the window: with a session bus and at-spi2
# running, also when the reader starts after the game, and where the program
# starts without a session bus while at-spi2 advertises its bus on the X root
# window (AT_SPI_BUS), as it does for programs run as another user. With no
# assistive technology there, the accessibility bridge stays off.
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

# With no assistive technology the bridge stays off, on Qt 6.4, where the game
# switches it on; from Qt 6.8 on Qt switches it on itself for any bus it is given.
reader_status false
start_game
timeout 20 xdotool search --sync --onlyvisible --name '^Velmora$' >/dev/null || fail "the window did not come up"
if [ "$(printf '%s\n' "$qt_version" 6.8 | sort -V | head -n 1)" != 6.8 ] \
    && /usr/bin/python3 "$here/find_window.py" velmora Velmora 3 >/dev/null 2>&1; then
    fail "with no assistive technology, the game registered with at-spi2 (Qt $qt_version)"
fi
# A screen reader started after the game still finds it.
reader_status true
/usr/bin/python3 "$here/find_window.py" velmora Velmora 20 >/dev/null 2>"$scratch/reader" \
    || fail "a reader started after the game: $(cat "$scratch/reader")"
end_game

read_case "with a session bus"
read_case "without a session bus, the bus on the root window" -u DBUS_SESSION_BUS_ADDRESS -u XDG_RUNTIME_DIR
# As in a Wayland session: the root window names no bus, and at-spi2 hands it
# out on the session bus.
xprop -root -remove AT_SPI_BUS
read_case "with a session bus, the bus handed out there"

finish
