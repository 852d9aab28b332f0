# shellcheck shell=bash
# Sourced by the tests that need a real X server: a private Xvfb (scripts/xvfb.sh),
# the game started on it, and the shared helpers to look at the screen and to
# play. Everything started here is stopped by its PID. The caller runs under
# set -euo pipefail, so a step whose failure is expected says so with || true.
#   start_xserver WIDTHxHEIGHT [DPI]   start_game PROGRAM   stop_game
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xvfb.sh"

for tool in Xvfb xdotool xwininfo xrdb xmodmap import convert; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/test.sh installs it)"; exit 1; }
done

work=$(mktemp -d)
game_pid=
cleanup() {
    stop_game
    xvfb_stop
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    if [ -f "$work/shot.png" ]; then
        cp "$work/shot.png" "${TMPDIR:-/tmp}/velmora-xreal-failure.png" &&
            echo "last screenshot: ${TMPDIR:-/tmp}/velmora-xreal-failure.png"
    fi
    if [ -f "$work/velmora.log" ]; then
        sed 's/^/velmora: /' "$work/velmora.log"
    fi
    exit 1
}

# Polls a command until it succeeds: CI machines run many tests at once.
wait_for() {
    local seconds=$1; shift
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.1
    done
}

# A server of our own; with a density, Xft.dpi says it as a desktop would.
# -noreset: the resources must outlive xrdb, the server's first client.
# A second call replaces the first server.
start_xserver() {
    local size=$1 dpi=${2:-96}
    xvfb_stop
    xvfb_start "${size}x24" "$work/xvfb.log" -dpi "$dpi" -noreset ||
        fail "no X server could be started: $(cat "$work/xvfb.log")"
    unset WAYLAND_DISPLAY
    if [ "$dpi" != 96 ]; then
        echo "Xft.dpi: $dpi" | xrdb -nocpp -merge || fail "xrdb could not set Xft.dpi"
    fi
}

# Starts the program on that server and finds its window and client area.
start_game() {
    mkdir -p -m 700 "$work/runtime"
    env -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work/runtime" "$1" >"$work/velmora.log" 2>&1 &
    game_pid=$!
    # Qt also owns an unmapped 1x1 leader window of the same name: take the visible one.
    window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Velmora$' | head -n 1) || true
    [ -n "$window" ] || fail "no visible window named Velmora"
    local info
    info=$(xwininfo -id "$window") || fail "xwininfo could not read the window"
    win_x=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
    win_y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
    win_w=$(sed -n 's/^ *Width: *//p' <<<"$info")
    win_h=$(sed -n 's/^ *Height: *//p' <<<"$info")
    menu_h=$((win_h - 500))
}

# Ends the program by its PID when the test is done with it; a killed
# program's wait fails, and that is the point.
stop_game() {
    if [ -n "$game_pid" ]; then
        kill "$game_pid" 2>/dev/null || true
        wait "$game_pid" 2>/dev/null || true
    fi
    game_pid=
}

# Client-area coordinates to screen coordinates.
cx() { echo $((win_x + $1)); }
cy() { echo $((win_y + menu_h + $1)); }

press() { xdotool mousemove "$(cx "$1")" "$(cy "$2")"; sleep 0.05; xdotool click 1; }

shoot() { import -window root "png:$work/shot.png" 2>/dev/null; }
# The colours of the given client points in the last screenshot, as RRGGBB words.
pixels() {
    local format=
    while [ $# -ge 2 ]; do
        format+="%[hex:p{$(cx "$1"),$(cy "$2")}] "
        shift 2
    done
    convert "$work/shot.png" -format "$format\n" info:
}
# A fingerprint of a client rectangle of the last screenshot.
region() { convert "$work/shot.png" -crop "$3x$4+$(cx "$1")+$(cy "$2")" +repage rgb:- | md5sum | cut -d' ' -f1; }

# The centres of the 25 circle pairs, left then right, in reading order.
centres=()
for r in 1 2 3 4 5; do
    for c in 1 2 3 4 5; do
        centres+=($((10 + 96 * (c - 1) + 48)) $((10 + 96 * (r - 1) + 48)) $((560 + 96 * (c - 1) + 48)) $((10 + 96 * (r - 1) + 48)))
    done
done

# The button's caption is black while it is enabled and grey while not; the
# inset keeps its frame and the focus ring out of the measure.
start_darkest() { convert "$work/shot.png" -crop "80x15+$(cx 1364)+$(cy 467)" -colorspace gray -format '%[fx:int(255*minima)]' info:; }
start_enabled() { shoot && [ "$(start_darkest)" -lt 80 ]; }
start_disabled() { shoot && [ "$(start_darkest)" -gt 120 ]; }

# The board must be fully drawn before it is read: not all red any more, and
# the same in two screenshots in a row. Leaves the circles' colours in $colours;
# empty $previous before the first poll of a new board.
previous=
coloured() {
    shoot && read -r -a colours < <(pixels "${centres[@]}") || return 1
    local now="${colours[*]}" last=$previous
    previous=$now
    [ "$now" = "$last" ] && printf '%s\n' "${colours[@]}" | grep -qv '^FF0000$'
}

# The indexes of the circle pairs whose two colours differ in $colours, into $differing.
differing_pairs() {
    differing=()
    local i
    for i in $(seq 0 24); do
        if [ "${colours[2 * i]}" != "${colours[2 * i + 1]}" ]; then
            differing+=("$i")
        fi
    done
}
# Presses the right-hand circle of pair $1.
press_pair() { press "${centres[4 * $1 + 2]}" "${centres[4 * $1 + 3]}"; }
