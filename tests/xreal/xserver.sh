# Sourced by the tests that need a real X server: a private Xvfb on a display
# number it picks itself (-displayfd), the game started on it, and the shared
# helpers to look at the screen. Everything started here is stopped by its PID.
#   start_xserver WIDTHxHEIGHT [DPI]   start_game PROGRAM   stop_game
set -uo pipefail

for tool in Xvfb xdotool xwininfo xrdb import convert; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/test.sh installs it)"; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=
game_pid=
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    [ -f "$work/shot.png" ] && cp "$work/shot.png" "${TMPDIR:-/tmp}/velmora-xreal-failure.png" &&
        echo "last screenshot: ${TMPDIR:-/tmp}/velmora-xreal-failure.png"
    [ -f "$work/velmora.log" ] && sed 's/^/velmora: /' "$work/velmora.log"
    exit 1
}

# Polls a command until it succeeds: CI machines run many tests at once.
wait_for() {
    local seconds=$1; shift
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        [ $SECONDS -ge $deadline ] && return 1
        sleep 0.1
    done
}

# A server of our own; with a density, Xft.dpi says it as a desktop would.
# -noreset: the resources must outlive xrdb, the server's first client.
start_xserver() {
    local size=$1 dpi=${2:-96}
    exec {fd}<> <(:)
    Xvfb -displayfd "$fd" -screen 0 "${size}x24" -dpi "$dpi" -noreset -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    local number=
    read -r -t 30 number <&"$fd" || fail "Xvfb did not tell its display number"
    exec {fd}<&-
    export DISPLAY=":$number"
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
    window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Velmora$' | head -n 1)
    [ -n "$window" ] || fail "no visible window named Velmora"
    local info
    info=$(xwininfo -id "$window")
    win_x=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
    win_y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
    win_w=$(sed -n 's/^ *Width: *//p' <<<"$info")
    win_h=$(sed -n 's/^ *Height: *//p' <<<"$info")
    menu_h=$((win_h - 500))
}

# Ends the program by its PID when the test is done with it.
stop_game() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null
    game_pid=
}

# Client-area coordinates to screen coordinates.
cx() { echo $((win_x + $1)); }
cy() { echo $((win_y + menu_h + $1)); }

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
