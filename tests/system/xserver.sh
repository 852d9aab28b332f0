# shellcheck shell=bash
# Sourced by the system cases: the scratch folder and the counted checks of
# tests/desktop/checks.sh, and an X server of the case's own (scripts/xvfb.sh),
# stopped by its PID with whatever the case started beside it.
source "$(dirname "${BASH_SOURCE[0]}")/../desktop/checks.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xvfb.sh"

# Commands that end what the case started, run before the server stops.
cleanup_steps=()
cleanup() {
    local step
    for step in "${cleanup_steps[@]}"; do eval "$step" || true; done
    xvfb_stop
    rm -rf "$scratch"
}
trap cleanup EXIT

# -noreset: the root window keeps its properties when the last client leaves.
start_xserver() {
    xvfb_start 1600x900x24 /dev/null -noreset || exit 1
}

# The PID of the program whose window "Velmora" is mapped, once it is; empty after 20 s.
velmora_window_pid() {
    timeout 20 xdotool search --sync --onlyvisible --name '^Velmora$' getwindowpid 2>/dev/null | head -1 || true
}

# Ends the game started as PID (itself, or a tracer of it) once its window is
# up; a window that never came fails the case. The libraries the game has
# mapped then are left in $scratch/maps. Returns when PID has ended.
end_when_shown() {
    local started=$1 case=$2 pid
    pid=$(velmora_window_pid)
    : >"$scratch/maps"
    if [ -n "$pid" ]; then
        cat "/proc/$pid/maps" >"$scratch/maps" 2>/dev/null || true
        kill -TERM "$pid"
    else
        fail "$case: the window did not come up"
        pkill -KILL -P "$started" 2>/dev/null || true
        kill -KILL "$started" 2>/dev/null || true
    fi
    wait "$started" 2>/dev/null || true
}
