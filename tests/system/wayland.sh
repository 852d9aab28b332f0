# shellcheck shell=bash
# Sourced by the system cases that run the game on native Wayland too: a
# headless weston of the case's own, on a socket in a runtime folder of its
# own, stopped by its PID. Callers skip their Wayland part, and say so, where
# weston is not installed (package weston).
#   wayland_start [WIDTH HEIGHT [SCALE]]
#                                  sets $wayland_socket (its full path) and $wayland_runtime;
#                                  SCALE is the output's (weston takes it from its
#                                  configuration file only)
#   wayland_stop
#   wayland_shown LOG              waits until a game run with WAYLAND_DEBUG=client has
#                                  shown its main window, by LOG, its standard error
weston_pid=

wayland_start() {
    local width=${1:-1920} height=${2:-1080} scale=${3:-1} backend _
    command -v weston >/dev/null || return 1
    wayland_runtime="$scratch/wayland-runtime"
    mkdir -p -m 700 "$wayland_runtime"
    printf '[output]\nname=headless\nscale=%s\n' "$scale" >"$scratch/weston.ini"
    # Older weston names its back ends by their modules' file names.
    for backend in headless-backend.so headless; do
        XDG_RUNTIME_DIR="$wayland_runtime" weston --backend="$backend" --socket=velmora-test --idle-time=0 \
            --config="$scratch/weston.ini" --width="$width" --height="$height" >"$scratch/weston.log" 2>&1 &
        weston_pid=$!
        for _ in $(seq 100); do
            if [ -S "$wayland_runtime/velmora-test" ]; then
                wayland_socket="$wayland_runtime/velmora-test"
                return 0
            fi
            kill -0 "$weston_pid" 2>/dev/null || break
            sleep 0.1
        done
        wayland_stop
    done
    echo "weston did not start: $(tail -n 3 "$scratch/weston.log")" >&2
    return 1
}

wayland_stop() {
    [ -n "$weston_pid" ] || return 0
    kill "$weston_pid" 2>/dev/null || true
    wait "$weston_pid" 2>/dev/null || true
    weston_pid=
    rm -f "${wayland_socket:-}" "${wayland_socket:-}.lock"
}

# The main window is shown once its title is set and a frame committed after it.
wayland_shown() {
    local log=$1 _
    for _ in $(seq 200); do
        if grep -qE 'xdg_toplevel[@#][0-9]+\.set_title\("Velmora"\)' "$log" 2>/dev/null \
            && sed -n '/set_title("Velmora")/,$p' "$log" | grep -qE 'wl_surface[@#][0-9]+\.commit\(\)'; then
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# How the main window's surface was last drawn, by the protocol LOG of a game
# run with WAYLAND_DEBUG=client: "SCALE WIDTHxHEIGHT BUFFER_WIDTHxBUFFER_HEIGHT",
# its buffer scale, its window geometry (logical pixels) and its buffer's size.
wayland_main_surface() {
    local log=$1 toplevel xdg surface scale geometry buffer size
    # Objects are named xdg_toplevel@15 by older libwayland, xdg_toplevel#15 by newer.
    toplevel=$(grep -oE 'xdg_toplevel[@#][0-9]+\.set_title\("Velmora"\)' "$log" | head -n 1 | cut -d. -f1)
    [ -n "$toplevel" ] || { echo "none none none"; return; }
    xdg=$(grep -oE "xdg_surface[@#][0-9]+\.get_toplevel\(new id $toplevel\)" "$log" | head -n 1 | cut -d. -f1)
    surface=$(grep -oE "get_xdg_surface\(new id $xdg, wl_surface[@#][0-9]+\)" "$log" | head -n 1 \
        | grep -oE 'wl_surface[@#][0-9]+')
    scale=$(grep -oE "$surface\.set_buffer_scale\([0-9]+\)" "$log" | tail -n 1 | grep -oE '[0-9]+\)$' | tr -d ')')
    geometry=$(grep -oE "$xdg\.set_window_geometry\(0, 0, [0-9]+, [0-9]+\)" "$log" | tail -n 1 \
        | sed -E 's/.*\(0, 0, ([0-9]+), ([0-9]+)\)/\1x\2/')
    buffer=$(grep -oE "$surface\.attach\(wl_buffer[@#][0-9]+" "$log" | tail -n 1 | grep -oE 'wl_buffer[@#][0-9]+')
    size=$(grep -oE "create_buffer\(new id $buffer, [0-9]+, [0-9]+, [0-9]+" "$log" | tail -n 1 \
        | sed -E 's/.*, [0-9]+, ([0-9]+), ([0-9]+)$/\1x\2/')
    echo "${scale:-1} ${geometry:-none} ${size:-none}"
}

# The game's own lines on its standard error, without libwayland's protocol log.
# Its lines begin with a time stamp: "[3011695.988] " or, newer, "[17:53:05.515663] ".
without_protocol_log() { grep -vE '^\[[ 0-9:.]+\] ' "$1" || true; }
