#!/usr/bin/env bash
# The program keeps to itself: in a session with no desktop of its own around
# it, it executes no other program, opens no file for writing, creates
# nothing, and connects to nothing but its display and the session bus where
# there is one. Where the session has no bus (a bare X login, a kiosk, a
# container, ssh -X), none is autolaunched to outlive it and no address file
# lands in the home folder. On an X server and on native Wayland (a headless
# weston). What Qt's desktop integration and its plug-ins do on a desktop is
# theirs, as for any Qt program there, and is not judged here.
# Usage: keeps_to_itself.sh PROGRAM
set -euo pipefail
program=${1:?usage: $0 PROGRAM}
source "$(dirname "${BASH_SOURCE[0]}")/xserver.sh"
source "$(dirname "${BASH_SOURCE[0]}")/wayland.sh"
start_xserver
display_number=${DISPLAY#:}
cleanup_steps+=(wayland_stop)
# The display the cases run on: the X server, or a compositor (on_wayland=true).
on_wayland=false

# Ends the game that the tracer STARTED runs on Wayland once its main window is shown.
end_when_shown_on_wayland() {
    local started=$1 case=$2 err=$3
    wayland_shown "$err" || fail "$case: the window did not come up"
    pkill -TERM -P "$started" 2>/dev/null || true
    wait "$started" 2>/dev/null || true
}

# Runs the program under strace with only the given environment (and a
# runtime folder of the session's), waits for its window and ends it with
# SIGTERM (it keeps nothing, so nothing is lost); then judges the trace.
# Extra sockets it may connect to: $also_allowed (a regex).
run_case() {
    local case=$1 home=$2 before=$failures
    shift 2
    local trace="$scratch/$case.trace" err="$scratch/$case.err"
    local display=(DISPLAY="$DISPLAY")
    $on_wayland && display=(WAYLAND_DISPLAY="$wayland_socket" WAYLAND_DEBUG=client)
    env -i PATH="$PATH" "${display[@]}" HOME="$home" LANG=C.UTF-8 XDG_RUNTIME_DIR="$scratch/runtime" "$@" \
        strace -f -qq -o "$trace" \
        -e trace=execve,execveat,open,openat,creat,mkdir,mkdirat,rename,renameat,renameat2,unlink,unlinkat,link,linkat,symlink,symlinkat,chmod,fchmodat,truncate,connect,bind,listen \
        "$program" >/dev/null 2>"$err" </dev/null &
    if $on_wayland; then
        end_when_shown_on_wayland $! "$case" "$err"
    else
        end_when_shown $! "$case"
    fi

    local executed
    executed=$(grep -E ' execve(at)?\(' "$trace" | grep -vF "execve(\"$program\"" || true)
    [ -z "$executed" ] || fail "$case: executed another program: $executed"
    local writes
    writes=$(grep -E ' (open|openat)\(.*O_(WRONLY|RDWR|CREAT|TRUNC)' "$trace" || true)
    [ -z "$writes" ] || fail "$case: opened for writing: $writes"
    # Attempts that fail change nothing.
    local changes
    changes=$(grep -E ' (creat|mkdir|mkdirat|rename|renameat|renameat2|unlink|unlinkat|link|linkat|symlink|symlinkat|chmod|fchmodat|truncate)\(' "$trace" \
        | grep -vE '= -1 [A-Z]+' || true)
    [ -z "$changes" ] || fail "$case: changed the file system: $changes"
    local listens
    listens=$(grep -E ' (bind|listen)\(' "$trace" || true)
    [ -z "$listens" ] || fail "$case: opened a socket of its own: $listens"
    # The display's socket; and the C library's user lookup (nscd, systemd's userdb).
    local allowed="(@?\"/tmp/.X11-unix/X$display_number\"|\"(/var/run/nscd/socket|/run/nscd/socket|/run/systemd/userdb/[^\"]*)\")"
    ! $on_wayland || allowed="($allowed|\"$wayland_socket\")"
    [ -z "${also_allowed:-}" ] || allowed="($allowed|\"$also_allowed\")"
    local connects
    connects=$(grep -E ' connect\(' "$trace" | grep -vE "sun_path=$allowed" || true)
    [ -z "$connects" ] || fail "$case: connected to more than its display: $connects"
    [ ! -e "$home/.dbus" ] || fail "$case: wrote $home/.dbus"
    local said
    said=$(without_protocol_log "$err" || true)
    [ -z "$said" ] || fail "$case: wrote to stderr: $said"
    if [ "$failures" -ne "$before" ]; then
        echo "--- $case trace (execve, connect, writes):" >&2
        grep -E 'execve|connect\(|O_WRONLY|O_RDWR|O_CREAT|mkdir' "$trace" >&2 || true
    fi
}

mkdir "$scratch/home"
mkdir -m 700 "$scratch/runtime"
run_case "no session bus" "$scratch/home"
# dbus-launch would have nowhere to save its address here.
run_case "no session bus, no home folder" "$scratch/missing-home"

# Beside a real session bus the program may use it, and still starts nothing.
dbus-daemon --session --nofork --nopidfile --address="unix:path=$scratch/session-bus" >/dev/null 2>&1 &
bus_pid=$!
cleanup_steps+=("kill $bus_pid")
for _ in $(seq 100); do [ -S "$scratch/session-bus" ] && break; sleep 0.1; done
also_allowed="$scratch/session-bus" run_case "a session bus" "$scratch/home" \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$scratch/session-bus"
# A bus found where the session keeps it, as the socket "bus" in the runtime folder.
dbus-daemon --session --nofork --nopidfile --address="unix:path=$scratch/runtime/bus" >/dev/null 2>&1 &
runtime_bus_pid=$!
cleanup_steps+=("kill $runtime_bus_pid 2>/dev/null")
for _ in $(seq 100); do [ -S "$scratch/runtime/bus" ] && break; sleep 0.1; done
also_allowed="$scratch/runtime/bus" run_case "a session bus in the runtime folder" "$scratch/home"
kill "$runtime_bus_pid" 2>/dev/null || true
wait "$runtime_bus_pid" 2>/dev/null || true
rm -f "$scratch/runtime/bus"

# The same on native Wayland, where the compositor's socket is the display.
if wayland_start; then
    on_wayland=true
    run_case "Wayland: no session bus" "$scratch/home"
    also_allowed="$scratch/session-bus" run_case "Wayland: a session bus" "$scratch/home" \
        DBUS_SESSION_BUS_ADDRESS="unix:path=$scratch/session-bus"
    on_wayland=false
    wayland_stop
else
    echo "SKIPPED: no compositor to run the Wayland cases on (package weston)"
fi

finish
