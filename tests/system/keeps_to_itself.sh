#!/usr/bin/env bash
# The program keeps to itself: started on a display with no session bus (a bare
# X login, a kiosk, a container, ssh -X), it executes no other program, opens no
# file for writing, creates nothing, and connects to nothing but its display,
# so no bus is autolaunched to outlive it and no address file lands in the home
# folder. The same holds beside a session bus, which it may then use, and on
# the desktops whose theme plug-in (GTK's) is installed, with a hostile address
# on the root window, also one that another client keeps changing, and with a
# Flatpak's marker in the runtime folder, which would bring the portal's plug-in;
# on an X server and on native Wayland (a headless weston).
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

# Ends the game that the tracer STARTED runs on Wayland once its main window
# is shown, by its protocol log ERR; leaves its mapped libraries in $scratch/maps.
end_when_shown_on_wayland() {
    local started=$1 case=$2 err=$3 pid
    : >"$scratch/maps"
    if wayland_shown "$err"; then
        pid=$(pgrep -P "$started" | head -n 1)
        cat "/proc/$pid/maps" >"$scratch/maps" 2>/dev/null || true
    else
        fail "$case: the window did not come up"
    fi
    pkill -TERM -P "$started" 2>/dev/null || true
    wait "$started" 2>/dev/null || true
}

# Runs the program under strace with only the given environment, waits for its
# window and ends it with SIGTERM (it keeps nothing, so nothing is lost);
# then judges the trace. Extra sockets it may connect to: $also_allowed (a regex).
run_case() {
    local case=$1 home=$2 before=$failures
    shift 2
    local trace="$scratch/$case.trace" err="$scratch/$case.err"
    local display=(DISPLAY="$DISPLAY")
    $on_wayland && display=(WAYLAND_DISPLAY="$wayland_socket" WAYLAND_DEBUG=client)
    env -i PATH="$PATH" "${display[@]}" HOME="$home" LANG=C.UTF-8 "$@" \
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
    # Attempts that fail change nothing (Qt probes its runtime folder with mkdir).
    local changes
    changes=$(grep -E ' (creat|mkdir|mkdirat|rename|renameat|renameat2|unlink|unlinkat|link|linkat|symlink|symlinkat|chmod|fchmodat|truncate)\(' "$trace" \
        | grep -vE '= -1 [A-Z]+' || true)
    [ -z "$changes" ] || fail "$case: changed the file system: $changes"
    # GTK comes with the desktop's theme plug-in, and with GTK its own
    # accessibility bridge and the modules that the settings owner names; the
    # portal's plug-in talks to the desktop portal on the session bus.
    local toolkits
    toolkits=$(grep -E ' open(at)?\(.*/lib(gtk-3|atk-bridge-2\.0)\.so[^"]*", .*\) = [0-9]' "$trace" || true)
    [ -z "$toolkits" ] || fail "$case: loaded GTK: $toolkits"
    local themes
    themes=$(grep -oE '/[^ ]*/platformthemes/[^ ]*\.so' "$scratch/maps" | sort -u | grep -v "/${allowed_theme:-none}\.so" || true)
    [ -z "$themes" ] || fail "$case: loaded a theme plug-in: $themes"
    [ -z "${expect_mapped:-}" ] || grep -qE "$expect_mapped" "$scratch/maps" \
        || fail "$case: did not load $expect_mapped"
    local listens
    listens=$(grep -E ' (bind|listen)\(' "$trace" || true)
    [ -z "$listens" ] || fail "$case: opened a socket of its own: $listens"
    # The display's socket; and the C library's user lookup (nscd, systemd's
    # userdb), which Qt's search for a runtime folder goes through.
    local allowed="(@?\"/tmp/.X11-unix/X$display_number\"|\"(/var/run/nscd/socket|/run/nscd/socket|/run/systemd/userdb/[^\"]*)\")"
    ! $on_wayland || allowed="($allowed|\"$wayland_socket\")"
    [ -z "${also_allowed:-}" ] || allowed="($allowed|\"$also_allowed\")"
    local connects
    connects=$(grep -E ' connect\(' "$trace" | grep -vE "sun_path=$allowed" || true)
    [ -z "$connects" ] || fail "$case: connected to more than its display: $connects"
    [ ! -e "$home/.dbus" ] || fail "$case: wrote $home/.dbus"
    local said
    said=$(without_protocol_log "$err" | grep -vE "${ignored_stderr:-^$}" || true)
    [ -z "$said" ] || fail "$case: wrote to stderr: $said"
    if [ "$failures" -ne "$before" ]; then
        echo "--- $case trace (execve, connect, writes):" >&2
        grep -E 'execve|connect\(|O_WRONLY|O_RDWR|O_CREAT|mkdir' "$trace" >&2 || true
    fi
}

mkdir "$scratch/home"
run_case "no session bus" "$scratch/home"
# dbus-launch could not save its address here, and waited 3 s for it.
run_case "no session bus, no home folder" "$scratch/missing-home"
mkdir -m 700 "$scratch/runtime"
run_case "no session bus, a runtime folder without one" "$scratch/home" XDG_RUNTIME_DIR="$scratch/runtime"
run_case "no session bus, an autolaunch address" "$scratch/home" DBUS_SESSION_BUS_ADDRESS=autolaunch:

# Beside a real session bus the program may use it, and still starts nothing.
dbus-daemon --session --nofork --nopidfile --address="unix:path=$scratch/session-bus" >/dev/null 2>&1 &
bus_pid=$!
cleanup_steps+=("kill $bus_pid")
for _ in $(seq 100); do [ -S "$scratch/session-bus" ] && break; sleep 0.1; done
also_allowed="$scratch/session-bus" run_case "a session bus" "$scratch/home" \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$scratch/session-bus"
# The same bus found only in a runtime folder that others may read: the folder
# is no use to the toolkit, the bus still is, and no dbus-launch stands in for it.
mkdir -m 755 "$scratch/open-runtime"
ln -s "$scratch/session-bus" "$scratch/open-runtime/bus"
also_allowed="$scratch/open-runtime/bus" run_case "a session bus in a runtime folder open to others" "$scratch/home" \
    XDG_RUNTIME_DIR="$scratch/open-runtime"
# A desktop's session manager (GNOME or Xfce on X11): the game does not register
# with it, so it is neither restarted at the next login nor connected to its socket.
run_case "a session manager" "$scratch/home" \
    SESSION_MANAGER="local/velmora:@/tmp/.ICE-unix/424242,unix/velmora:/tmp/.ICE-unix/424242"
# Input methods stay the player's choice: Qt loads the one QT_IM_MODULE names.
expect_mapped='/platforminputcontexts/libcomposeplatforminputcontextplugin\.so' \
    run_case "an input method named by QT_IM_MODULE" "$scratch/home" QT_IM_MODULE=compose
# A Wayland session's runtime folder that is not the user's own (sudo -E into an
# Xwayland session): Qt would make a folder of its own in the temp folder.
mkdir "$scratch/tmp"
mkdir -m 755 "$scratch/others-runtime"
run_case "a Wayland session's runtime folder open to others" "$scratch/home" \
    XDG_RUNTIME_DIR="$scratch/others-runtime" WAYLAND_DISPLAY=wayland-0 TMPDIR="$scratch/tmp"
[ -z "$(ls -A "$scratch/tmp")" ] || fail "made in the temp folder: $(ls -A "$scratch/tmp")"

# A root-window address that runs a shell: no library in the program may take it,
# on any desktop that Qt would give GTK's theme plug-in, however the plug-in is asked for.
xprop -root -f AT_SPI_BUS 8s -set AT_SPI_BUS "unixexec:path=/bin/sh,argv0=sh,argv1=-c,argv2=touch%20$scratch/touched"
cleanup_steps+=("xprop -root -remove AT_SPI_BUS")
# The GTK desktops' settings published as their settings daemons do, which the
# game reads for its menus and boxes (and GTK's plug-in would act on).
if command -v xsettingsd >/dev/null; then
    printf '%s\n' 'Gtk/FontName "Cantarell 11"' 'Net/ThemeName "Adwaita-dark"' 'Net/IconThemeName "Adwaita"' \
        >"$scratch/xsettingsd.conf"
    xsettingsd -c "$scratch/xsettingsd.conf" >/dev/null 2>&1 &
    cleanup_steps+=("kill $! 2>/dev/null")
else
    echo "SKIPPED: no settings daemon (package xsettingsd): the GTK desktops' published settings are not tried"
fi
for desktop in GNOME XFCE MATE X-Cinnamon Unity LXDE ubuntu:GNOME; do
    run_case "the $desktop desktop, a hostile root-window bus" "$scratch/home" XDG_CURRENT_DESKTOP="$desktop"
done
# Without XDG_CURRENT_DESKTOP, Qt tells the desktop by older variables.
for variable in DESKTOP_SESSION=gnome DESKTOP_SESSION=xfce GNOME_DESKTOP_SESSION_ID=this-is-deprecated; do
    run_case "the desktop told by $variable, a hostile root-window bus" "$scratch/home" "$variable"
done
for theme in gtk3 gtk3:dialogs=xdgdesktopportal kde gnome xdgdesktopportal flatpak snap; do
    run_case "the theme \"$theme\" asked for, a hostile root-window bus" "$scratch/home" QT_QPA_PLATFORMTHEME="$theme"
done
# KDE Plasma's settings, read from kdeglobals for the menus and boxes.
mkdir -p "$scratch/kde-home/.config"
printf '%s\n' '[General]' 'font=DejaVu Serif,10,-1,5,50,0,0,0,0,0' '[Colors:Button]' 'BackgroundNormal=49,54,59' \
    '[Colors:Window]' 'BackgroundNormal=42,46,50' >"$scratch/kde-home/.config/kdeglobals"
run_case "the KDE desktop, its kdeglobals, a hostile root-window bus" "$scratch/kde-home" \
    XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5 KDE_FULL_SESSION=true
# The one theme of the player's that is taken: qt6ct, a plug-in that brings no
# other toolkit and reaches no bus.
if [ -e "$(dirname "$(ldd "$program" | awk '/libQt6Core\.so/ { print $3 }')")/qt6/plugins/platformthemes/libqt6ct.so" ]; then
    # A player who names qt6ct has told it a font (without one, newer qt6ct says it has none).
    mkdir -p "$scratch/qt6ct-home/.config/qt6ct"
    printf '%s\n' '[Fonts]' 'general="DejaVu Serif,16,-1,5,50,0,0,0,0,0"' 'fixed="DejaVu Sans Mono,16,-1,5,50,0,0,0,0,0"' >"$scratch/qt6ct-home/.config/qt6ct/qt6ct.conf"
    # Newer qt6ct tells its own debugging lines: the player's plug-in's, not the game's.
    allowed_theme=libqt6ct expect_mapped='/platformthemes/libqt6ct\.so' ignored_stderr='Qt6CT|qt6ct' \
        run_case "the player's own theme qt6ct, a hostile root-window bus" "$scratch/qt6ct-home" QT_QPA_PLATFORMTHEME=qt6ct
else
    echo "SKIPPED: qt6ct is not installed (package qt6ct): the player's own theme is not tried"
fi
also_allowed="$scratch/session-bus" run_case "a hostile root-window bus beside a session bus" "$scratch/home" \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$scratch/session-bus"
also_allowed="$scratch/session-bus" run_case "the GNOME desktop beside a session bus" "$scratch/home" \
    XDG_CURRENT_DESKTOP=GNOME DBUS_SESSION_BUS_ADDRESS="unix:path=$scratch/session-bus"

# An X client that keeps changing the root window's address while the game
# starts, between none, one that is not there, and ones that run a shell or go
# over the network: nothing reads it again after the game has, beside a session
# bus that runs no at-spi2, where Qt 6.4 would read it itself.
toggled="unixexec:path=/bin/sh,argv0=sh,argv1=-c,argv2=touch%20$scratch/touched"
# It is told to stop, not killed: a killed loop can leave an xprop behind that
# writes the address after it has been removed.
stop_toggling="$scratch/stop-toggling"
(
    while [ ! -e "$stop_toggling" ]; do
        for value in - "$toggled" "unix:path=$scratch/nothing-here" - "tcp:host=127.0.0.1,port=9"; do
            [ ! -e "$stop_toggling" ] || break
            if [ "$value" = - ]; then
                xprop -root -remove AT_SPI_BUS 2>/dev/null || exit 0
            else
                xprop -root -f AT_SPI_BUS 8s -set AT_SPI_BUS "$value" 2>/dev/null || exit 0
            fi
        done
    done
) &
toggler=$!
cleanup_steps+=("kill $toggler 2>/dev/null")
# The game's own probe may try the harmless one.
for start in 1 2 3 4 5 6 7 8; do
    also_allowed="$scratch/(session-bus|nothing-here)" run_case "a root-window bus that keeps changing, start $start" "$scratch/home" \
        DBUS_SESSION_BUS_ADDRESS="unix:path=$scratch/session-bus"
done
touch "$stop_toggling"
wait "$toggler" 2>/dev/null || true
xprop -root -remove AT_SPI_BUS
[ ! -e "$scratch/touched" ] || fail "the root window's address ran a shell"

# A file named as a Flatpak's marker in the runtime folder: the desktop portal's
# plug-in stays unloaded, whatever the folder holds.
mkdir -m 700 "$scratch/flatpak-runtime"
: >"$scratch/flatpak-runtime/flatpak-info"
also_allowed="$scratch/session-bus" run_case "a Flatpak's marker in the runtime folder" "$scratch/home" \
    XDG_RUNTIME_DIR="$scratch/flatpak-runtime" DBUS_SESSION_BUS_ADDRESS="unix:path=$scratch/session-bus"

# The same on native Wayland, where the compositor's socket is the display.
if wayland_start; then
    on_wayland=true
    run_case "Wayland: no session bus" "$scratch/home"
    run_case "Wayland: no session bus, an autolaunch address" "$scratch/home" DBUS_SESSION_BUS_ADDRESS=autolaunch:
    also_allowed="$scratch/session-bus" run_case "Wayland: a session bus" "$scratch/home" \
        DBUS_SESSION_BUS_ADDRESS="unix:path=$scratch/session-bus"
    run_case "Wayland: a session manager" "$scratch/home" \
        SESSION_MANAGER="local/velmora:@/tmp/.ICE-unix/424242,unix/velmora:/tmp/.ICE-unix/424242"
    for desktop in GNOME XFCE; do
        also_allowed="$scratch/session-bus" run_case "Wayland: the $desktop desktop" "$scratch/home" \
            XDG_CURRENT_DESKTOP="$desktop" DBUS_SESSION_BUS_ADDRESS="unix:path=$scratch/session-bus"
    done
    run_case "Wayland: the theme \"gtk3\" asked for" "$scratch/home" QT_QPA_PLATFORMTHEME=gtk3
    also_allowed="$scratch/session-bus" run_case "Wayland: a Flatpak's marker in the runtime folder" "$scratch/home" \
        XDG_RUNTIME_DIR="$scratch/flatpak-runtime" DBUS_SESSION_BUS_ADDRESS="unix:path=$scratch/session-bus"
    on_wayland=false
    # Where an X display is there too, the game takes it (XWayland lets a window
    # choose its place): the window comes up on the X server, and only there.
    run_case "an X display beside a Wayland one" "$scratch/home" WAYLAND_DISPLAY="$wayland_socket"
    wayland_stop
else
    echo "SKIPPED: no compositor to run the Wayland cases on (package weston)"
fi

finish
