# Sourced by the system cases: a scratch folder removed when the case ends, an
# X server of the case's own on a display number it picks itself, stopped by
# its PID, and checks that count their failures and report them all at the end.
set -euo pipefail

scratch=$(mktemp -d "${TMPDIR:-/tmp}/system-test.XXXXXX")
xserver_pid=
cleanup_steps=()
cleanup() {
    local step
    for step in "${cleanup_steps[@]}"; do eval "$step" || true; done
    [ -z "$xserver_pid" ] || { kill "$xserver_pid" 2>/dev/null; wait "$xserver_pid" 2>/dev/null || true; }
    rm -rf "$scratch"
}
trap cleanup EXIT

# -noreset: the root window keeps its properties when the last client leaves.
start_xserver() {
    Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1600x900x24 3>"$scratch/display" >/dev/null 2>&1 &
    xserver_pid=$!
    for _ in $(seq 100); do
        [ -s "$scratch/display" ] && break
        sleep 0.1
    done
    [ -s "$scratch/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
    export DISPLAY=":$(tr -d '\n' <"$scratch/display")"
}

# The PID of the program whose window "Velmora" is mapped, once it is; empty after 20 s.
velmora_window_pid() {
    timeout 20 xdotool search --sync --onlyvisible --name '^Velmora$' getwindowpid 2>/dev/null | head -1 || true
}

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
finish() {
    [ "$failures" -eq 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }
    echo "all checks passed"
}
