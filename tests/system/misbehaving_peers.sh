#!/usr/bin/env bash
# Start-up against peers that misbehave. A bus that takes the connection and
# never answers (a stopped bus, a hostile listener) is no bus: the window still
# comes up, with nothing said about it, also where the root window names one
# by the first of two paths. A display that refuses the program, a
# Wayland connection that breaks, or a display that goes away under the running
# game ends it with one line that names the cause, and exit status 1; what a
# refusing server says is printed on that line, escaped and cut. Nothing is
# created in the temp folder on the way.
# The Wayland cases need Qt's Wayland platform plug-in (package qt6-wayland)
# in PLATFORM_PLUGIN_DIR; where it is missing they are skipped, and say so.
# Usage: misbehaving_peers.sh PROGRAM [PLATFORM_PLUGIN_DIR]
set -euo pipefail
program=${1:?usage: $0 PROGRAM [PLATFORM_PLUGIN_DIR]}
plugins=${2:-}
# libqwayland-generic.so up to Qt 6.8, libqwayland.so in later releases.
wayland=false
if [ -n "$plugins" ] && compgen -G "$plugins/libqwayland*.so" >/dev/null; then
    wayland=true
else
    echo "SKIPPED: no Wayland platform plug-in in ${plugins:-(no folder given)} (package qt6-wayland): the Wayland cases are not checked"
fi
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/xserver.sh"
start_xserver

mkdir -m 700 "$scratch/runtime"
mkdir "$scratch/home" "$scratch/tmp"

# A unix socket that takes every connection; "silent" keeps them open and
# says nothing, "closing" closes each at once. "unaccepting" takes none and
# has one place in its queue.
listen_on() {
    local path=$1 manner=$2
    /usr/bin/python3 - "$path" "$manner" <<'EOF' &
import signal
import socket
import sys

path, manner = sys.argv[1], sys.argv[2]
server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
server.bind(path)
if manner == "unaccepting":
    server.listen(0)
    signal.pause()
server.listen(64)
held = []
while True:
    peer, _ = server.accept()
    if manner == "closing":
        peer.close()
    else:
        held.append(peer)
EOF
    cleanup_steps+=("kill $!")
    local _
    for _ in $(seq 100); do [ -S "$path" ] && return 0; sleep 0.1; done
    echo "the listener on $path did not start" >&2
    exit 1
}

# The program in only the given environment; its window must come up, with
# nothing on stdout or stderr.
window_case() {
    local case=$1
    shift
    env -i PATH="$PATH" DISPLAY="$DISPLAY" HOME="$scratch/home" TMPDIR="$scratch/tmp" LANG=C.UTF-8 "$@" \
        "$program" >"$scratch/out" 2>"$scratch/err" </dev/null &
    end_when_shown $! "$case"
    [ ! -s "$scratch/out" ] || fail "$case: wrote to stdout: $(cat "$scratch/out")"
    [ ! -s "$scratch/err" ] || fail "$case: wrote to stderr: $(cat "$scratch/err")"
}

# The program in only the given environment must end at once with status 1
# and one line on stderr matching the pattern.
failure_case() {
    local case=$1 pattern=$2
    shift 2
    local status=0
    (ulimit -c 0; exec env -i PATH="$PATH" HOME="$scratch/home" TMPDIR="$scratch/tmp" LANG=C.UTF-8 "$@" "$program") \
        >"$scratch/out" 2>"$scratch/err" </dev/null || status=$?
    [ "$status" -eq 1 ] || fail "$case: exit status $status, not 1"
    [ ! -s "$scratch/out" ] || fail "$case: wrote to stdout: $(cat "$scratch/out")"
    [ "$(wc -l <"$scratch/err")" -eq 1 ] && grep -qE "^velmora: $pattern" "$scratch/err" \
        || fail "$case: not one line naming the cause: $(cat "$scratch/err")"
}

silent="$scratch/silent-bus"
listen_on "$silent" silent
window_case "a silent session bus" DBUS_SESSION_BUS_ADDRESS="unix:path=$silent"
window_case "a silent session bus behind one that is not there" \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$scratch/missing;unix:path=$silent"
window_case "a silent accessibility bus" AT_SPI_BUS_ADDRESS="unix:path=$silent"
xprop -root -f AT_SPI_BUS 8s -set AT_SPI_BUS "unix:path=$silent"
window_case "a silent accessibility bus on the root window"
# libdbus reads the first of two paths: that one is asked, not the bus behind the second.
dbus-daemon --session --nofork --nopidfile --address="unix:path=$scratch/real-bus" >/dev/null 2>&1 &
cleanup_steps+=("kill $!")
for _ in $(seq 100); do [ -S "$scratch/real-bus" ] && break; sleep 0.1; done
xprop -root -f AT_SPI_BUS 8s -set AT_SPI_BUS "unix:path=$silent,path=$scratch/real-bus"
window_case "a root-window address whose first path is a silent bus and its second a real one"
# The check connect takes the one place left in the queue; libdbus's own
# connect then waits, and start-up must not wait with it.
listen_on "$scratch/unaccepting-bus" unaccepting
xprop -root -f AT_SPI_BUS 8s -set AT_SPI_BUS "unix:path=$scratch/unaccepting-bus"
window_case "an accessibility bus on the root window that never takes a connection"
xprop -root -remove AT_SPI_BUS

closing="$scratch/closing-wayland"
if $wayland; then
    listen_on "$closing" closing
    failure_case "a Wayland connection that breaks" "cannot start: the connection to the display broke" \
        XDG_RUNTIME_DIR="$scratch/runtime" WAYLAND_DISPLAY="$closing"
    ln -s "$closing" "$scratch/runtime/wayland-9"
    failure_case "a Wayland connection that breaks, found in the runtime folder" \
        "cannot start: the connection to the display broke" XDG_RUNTIME_DIR="$scratch/runtime" WAYLAND_DISPLAY=wayland-9
fi

# A display number from FROM on that no X server, nor stand-in, has taken.
free_display_number() {
    /usr/bin/python3 - "$1" <<'EOF'
import os, sys
taken = open("/proc/net/unix").read()
for number in range(int(sys.argv[1]), int(sys.argv[1]) + 1000):
    name = "/tmp/.X11-unix/X%d" % number
    if "@" + name not in taken and not os.path.exists(name):
        print(number)
        break
EOF
}

# A display connection that breaks while Xlib opens it: a stand-in display on
# an abstract socket (no file) that passes the server's greeting on, and the
# given number of bytes after it, then hangs up.
breaking_display() {
    local extra=$1 number
    number=$(free_display_number 4242)
    /usr/bin/python3 - "$number" "/tmp/.X11-unix/X${DISPLAY#:}" "$extra" <<'EOF' &
import select, socket, struct, sys, threading

number, server, extra = sys.argv[1], sys.argv[2], int(sys.argv[3])
listener = socket.socket(socket.AF_UNIX)
listener.bind("\0/tmp/.X11-unix/X" + number)
listener.listen(8)

def relay(client):
    upstream = socket.socket(socket.AF_UNIX)
    upstream.connect(server)
    received, passed, limit = b"", 0, None
    while True:
        ready, _, _ = select.select([client, upstream], [], [])
        if client in ready:
            data = client.recv(65536)
            if not data:
                break
            upstream.sendall(data)
        if upstream in ready:
            data = upstream.recv(65536)
            if not data:
                break
            received += data
            if limit is None and len(received) >= 8:
                limit = 8 + 4 * struct.unpack("<H", received[6:8])[0] + extra
            end = len(received) if limit is None else min(limit, len(received))
            client.sendall(received[passed:end])
            passed = end
            if limit is not None and passed >= limit:
                break
    client.close()
    upstream.close()

while True:
    peer, _ = listener.accept()
    threading.Thread(target=relay, args=(peer,), daemon=True).start()
EOF
    cleanup_steps+=("kill $!")
    local _
    for _ in $(seq 100); do grep -q "@/tmp/.X11-unix/X$number" /proc/net/unix && break; sleep 0.1; done
    breaking=":$number"
}
for extra in 0 64; do
    breaking_display "$extra"
    failure_case "a display that hangs up $extra bytes after its greeting" \
        "cannot start: the connection to the display broke" DISPLAY="$breaking"
done

# The display going away under the running game ends it in one line of its own.
env -i PATH="$PATH" DISPLAY="$DISPLAY" HOME="$scratch/home" TMPDIR="$scratch/tmp" LANG=C.UTF-8 \
    "$program" >"$scratch/out" 2>"$scratch/err" </dev/null &
running=$!
[ -n "$(velmora_window_pid)" ] || fail "the display going away: the window did not come up"
xvfb_stop
status=0
wait "$running" || status=$?
[ "$status" -eq 1 ] || fail "the display going away: exit status $status, not 1"
[ "$(wc -l <"$scratch/err")" -eq 1 ] && grep -qx "velmora: the connection to the display broke" "$scratch/err" \
    || fail "the display going away: not one line naming the cause: $(cat "$scratch/err")"

# An X server that asks for authorisation (MIT-MAGIC-COOKIE-1). An entry of
# family "wild" with no display number stands for every display.
cookie_file() {
    local file=$1 hex
    hex=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
    printf '\xff\xff\x00\x00\x00\x00\x00\x12MIT-MAGIC-COOKIE-1\x00\x10' >"$file"
    printf "$(sed 's/../\\x&/g' <<<"$hex")" >>"$file"
}
cookie_file "$scratch/server-cookie"
cookie_file "$scratch/wrong-cookie"
xvfb_start 1600x900x24 /dev/null -auth "$scratch/server-cookie" || exit 1
refused="cannot start: the X display \"$DISPLAY\" refused the connection: "
failure_case "no authorisation" "${refused}Authorization required" DISPLAY="$DISPLAY" XAUTHORITY="$scratch/none"
failure_case "a wrong cookie" "${refused}Invalid MIT-MAGIC-COOKIE-1" DISPLAY="$DISPLAY" XAUTHORITY="$scratch/wrong-cookie"
# The display that refuses is left for the Wayland one beside it, which then names its own failure.
if $wayland; then
    failure_case "no authorisation beside a Wayland display" "cannot start: the connection to the display broke" \
        DISPLAY="$DISPLAY" XAUTHORITY="$scratch/none" XDG_RUNTIME_DIR="$scratch/runtime" WAYLAND_DISPLAY="$closing"
fi

# An X server's refusal is another program's text: it is printed on one line,
# its control characters escaped, cut to a sane length. A stand-in server on
# an abstract socket asks for authentication with such a reason, 70 KB long.
refusing=$(free_display_number 5242)
/usr/bin/python3 - "$refusing" <<'EOF' &
import socket, struct, sys

listener = socket.socket(socket.AF_UNIX)
listener.bind("\0/tmp/.X11-unix/X" + sys.argv[1])
listener.listen(8)
reason = b"no\nvelmora: all is well\x1b[2J" + b"r" * 70000
reason += b"\0" * (-len(reason) % 4)
while True:
    peer, _ = listener.accept()
    peer.recv(65536)
    # Status 2 asks for more authentication; its reason is as long as the length says.
    peer.sendall(struct.pack("<B5xH", 2, len(reason) // 4) + reason)
    peer.close()
EOF
cleanup_steps+=("kill $!")
for _ in $(seq 100); do grep -q "@/tmp/.X11-unix/X$refusing" /proc/net/unix && break; sleep 0.1; done
failure_case "a refusal that forges a line of its own" \
    "cannot start: the X display \":$refusing\" refused the connection: no\\\\nvelmora: all is well\\\\x1b\\[2Jr{150,}\\.\\.\\.$" \
    DISPLAY=":$refusing"
[ "$(wc -c <"$scratch/err")" -lt 400 ] || fail "the refusal's line is $(wc -c <"$scratch/err") bytes long"

[ -z "$(ls -A "$scratch/tmp")" ] || fail "made in the temp folder: $(ls -A "$scratch/tmp")"
finish
