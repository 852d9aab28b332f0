#!/usr/bin/env bash
# The game runs with the desktop's own Qt integration, as a plain Qt program
# there does: the same theme plug-in loaded (GTK's on the GTK desktops, Qt's
# own KDE theme on KDE Plasma, qt6ct where the player names it), the same
# style, and the menus, the menu bar, the message boxes with their icons and
# the help window's Close in the same fonts and colours; while every pixel of
# both stored windows' client areas (Close aside) stays as in a plain session,
# light or dark. Each desktop is emulated on an X server of its own: XSETTINGS
# from xsettingsd for the GTK desktops, a kdeglobals for KDE Plasma.
# Usage: desktoplook.sh PLAIN_PROGRAM GAME_PROGRAM QT_PLUGIN_DIR
set -euo pipefail
plain=${1:?usage: $0 PLAIN_PROGRAM GAME_PROGRAM QT_PLUGIN_DIR}
game=${2:?}
plugins=${3:?}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../checks.sh"

# Without GTK's theme plug-in there is nothing to compare the GTK desktops with.
if ! command -v xsettingsd >/dev/null || [ ! -e "$plugins/platformthemes/libqgtk3.so" ]; then
    echo "SKIPPED: needs xsettingsd and Qt's GTK theme plug-in (packages xsettingsd, qt6-gtk-platformtheme)"
    exit 77
fi

source "$here/desktops.sh"
trap 'desktop_stop; rm -rf "$scratch"' EXIT

# Runs both programs under one desktop: KIND DPI (desktops.sh).
scenario() {
    local kind=$1 dpi=$2
    local home="$scratch/$kind-$dpi"
    desktop_start "$kind" "$dpi" "$home" || fail "$kind: the desktop did not start"
    # A sanitized build judges the game as the suite does; GTK, which the plain
    # program loads, keeps what it allocates until the end, as it means to.
    local sanitizers=()
    for variable in ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS; do
        [ -z "${!variable:-}" ] || sanitizers+=("$variable=${!variable}")
    done
    "${desktop_env[@]}" ASAN_OPTIONS=detect_leaks=0 "$plain" >"$home/plain" 2>"$home/plain.err" \
        || fail "$kind: the plain program failed: $(head -n 3 "$home/plain.err")"
    "${desktop_env[@]}" "${sanitizers[@]}" "$game" >"$home/game" 2>"$home/game.err" \
        || fail "$kind: the game failed: $(head -n 3 "$home/game.err")"
    desktop_stop
}

# The lines two runs must have alike.
same() {
    local what=$1 first=$2 second=$3 pattern=$4 a b
    a=$(grep -E "$pattern" "$first" | sort)
    b=$(grep -E "$pattern" "$second" | sort)
    [ -n "$a" ] || fail "$what: no lines in $first"
    [ "$a" = "$b" ] || fail "$what: $(diff <(echo "$a") <(echo "$b") | grep '^[<>]' | head -n 4 | cut -c1-220)"
}
# What the desktop gives: the toolkit, and what has no stored look.
look='^(style|theme plug-ins|menu bar|menu|button|message box[a-z ]*)( (font|palette))?:'

scenario plain 96
scenario plain 144
same "a plain session" "$scratch/plain-96/plain" "$scratch/plain-96/game" "$look"
grep -qx 'theme plug-ins: none' "$scratch/plain-96/game" || fail "a plain session: $(grep '^theme' "$scratch/plain-96/game")"
kinds=("gnome-light 96" "gnome-dark 96" "gnome-dark 144" "xfce-dark 96" "kde-light 96" "kde-dark 96" "kde-dark 144")
if [ -e "$plugins/platformthemes/libqt6ct.so" ]; then
    kinds+=("qt6ct-default 96" "qt6ct-darker 96")
else
    echo "SKIPPED: qt6ct is not installed (package qt6ct): the player's own theme is not tried"
fi
for case in "${kinds[@]}"; do
    read -r kind dpi <<<"$case"
    scenario "$kind" "$dpi"
    same "$kind at $dpi dpi, the desktop's look" "$scratch/$kind-$dpi/plain" "$scratch/$kind-$dpi/game" "$look"
    same "$kind at $dpi dpi, the stored windows" "$scratch/plain-$dpi/game" "$scratch/$kind-$dpi/game" '^stored'
done
# On the GTK desktops a plain Qt program loads GTK's theme plug-in, and so does the game.
grep -q '^theme plug-ins: .*libqgtk3\.so' "$scratch/gnome-dark-96/game" \
    || fail "GNOME: $(grep '^theme' "$scratch/gnome-dark-96/game"), not GTK's"
# The emulation reaches the programs: a dark desktop's menus differ from a plain session's.
! cmp -s <(grep -E '^menu palette' "$scratch/plain-96/game") <(grep -E '^menu palette' "$scratch/kde-dark-96/game") \
    || fail "KDE's dark menus look as a plain session's: the emulation did not reach the game"
if [ -e "$plugins/platformthemes/libqt6ct.so" ]; then
    grep -q '^menu font: DejaVu Serif 16pt' "$scratch/qt6ct-darker-96/game" \
        || fail "qt6ct: the menus do not take the player's font"
fi
finish
