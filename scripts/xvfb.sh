# shellcheck shell=bash
# Sourced by the scripts and tests that need a private X server; the only
# place that starts one.
#   xvfb_start SCREEN [LOG [OPTION...]]
#                 starts Xvfb with one screen of SCREEN (e.g. 1920x1080x24) and
#                 the given Xvfb options (e.g. -dpi 120 -noreset), sets DISPLAY
#                 and xvfb_pid; its messages go to LOG (default /dev/null)
#   xvfb_stop     stops that server by its PID
# Xvfb picks the display number itself (-displayfd) and reports it once it
# accepts connections, so no other program's display is ever taken.

xvfb_pid=

xvfb_start() {
    local screen=${1:?usage: xvfb_start SCREEN [LOG [OPTION...]]} log=${2:-/dev/null}
    shift $(($# < 2 ? $# : 2))
    local number_file
    number_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp "$@" 3>"$number_file" >"$log" 2>&1 &
    xvfb_pid=$!
    local _
    for _ in $(seq 300); do
        # The number arrives with its newline in one write.
        if [ "$(wc -l <"$number_file")" -ge 1 ]; then
            DISPLAY=:$(head -n 1 "$number_file")
            export DISPLAY
            rm -f "$number_file"
            return 0
        fi
        if ! kill -0 "$xvfb_pid" 2>/dev/null; then
            break
        fi
        sleep 0.1
    done
    rm -f "$number_file"
    echo "Xvfb did not start (PID $xvfb_pid)" >&2
    xvfb_stop
    return 1
}

xvfb_stop() {
    [ -n "$xvfb_pid" ] || return 0
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=
}
