# shellcheck shell=bash
# Sourced by the system cases that run the game on native Wayland too: a
# headless weston of the case's own, on a socket in a runtime folder of its
# own, stopped by its PID. Callers skip their Wayland part, and say so, where
# weston is not installed (package weston).
#   wayland_start [WIDTH HEIGHT]   sets $wayland_socket (its full path) and $wayland_runtime
#   wayland_stop
#   wayland_shown LOG              waits until a game run with WAYLAND_DEBUG=client has
#                                  shown its main window, by LOG, its standard error
weston_pid=

wayland_start() {
    local width=${1:-1920} height=${2:-1080} backend _
    command -v weston >/dev/null || return 1
    wayland_runtime="$scratch/wayland-runtime"
    mkdir -p -m 700 "$wayland_runtime"
    # Older weston names its back ends by their modules' file names.
    for backend in headless-backend.so headless; do
        XDG_RUNTIME_DIR="$wayland_runtime" weston --backend="$backend" --socket=velmora-test --idle-time=0 \
            --width="$width" --height="$height" >"$scratch/weston.log" 2>&1 &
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
        if grep -q 'xdg_toplevel@[0-9]*\.set_title("Velmora")' "$log" 2>/dev/null \
            && sed -n '/set_title("Velmora")/,$p' "$log" | grep -q 'wl_surface@[0-9]*\.commit()'; then
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# The game's own lines on its standard error, without libwayland's protocol log.
without_protocol_log() { grep -vE '^\[ *[0-9]+\.[0-9]+\] ' "$1" || true; }
