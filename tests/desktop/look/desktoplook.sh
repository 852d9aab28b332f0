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
source "$here/../../../scripts/xvfb.sh"

# Without GTK's theme plug-in there is nothing to compare the GTK desktops with.
if ! command -v xsettingsd >/dev/null || [ ! -e "$plugins/platformthemes/libqgtk3.so" ]; then
    echo "SKIPPED: needs xsettingsd and Qt's GTK theme plug-in (packages xsettingsd, qt6-gtk-platformtheme)"
    exit 77
fi

settings_pid=
stop_all() {
    [ -z "$settings_pid" ] || kill "$settings_pid" 2>/dev/null || true
    settings_pid=
    xvfb_stop
}
trap 'stop_all; rm -rf "$scratch"' EXIT

# kdeglobals with the given scheme's colours, "Cantarell 11" for the menus and
# "DejaVu Serif 10" for the rest; SCHEME:NAME gives the scheme another name.
kdeglobals() {
    local scheme=${1%%:*} name window view button selection tooltip
    name=Breeze${scheme^}
    [ "$1" = "${1#*:}" ] || name=${1#*:}
    if [ "$scheme" = dark ]; then
        window="42,46,50 252,252,252" view="27,30,32 252,252,252" button="49,54,59 252,252,252"
        selection="61,174,233 252,252,252" tooltip="49,54,59 252,252,252"
    else
        window="239,240,241 35,38,41" view="252,252,252 35,38,41" button="252,252,252 35,38,41"
        selection="61,174,233 255,255,255" tooltip="247,247,247 35,38,41"
    fi
    group() {
        echo "[Colors:$1]"
        echo "BackgroundNormal=${2% *}"
        echo "ForegroundNormal=${2#* }"
        echo "BackgroundAlternate=${2% *}"
        echo "ForegroundLink=29,153,243"
        echo "ForegroundVisited=155,89,182"
        echo "ForegroundInactive=161,169,177"
        echo
    }
    group Window "$window"
    group View "$view"
    group Button "$button"
    group Selection "$selection"
    group Tooltip "$tooltip"
    echo "[General]"
    echo "ColorScheme=$name"
    echo "font=DejaVu Serif,10,-1,5,50,0,0,0,0,0"
    echo "menuFont=Cantarell,11,-1,5,50,0,0,0,0,0"
}

# Runs both programs under one desktop: NAME DPI DESKTOP_VARIABLES FONT THEME
# (the GTK desktops' XSETTINGS; for KDE, "kde" and the scheme; "-" for none).
scenario() {
    local name=$1 dpi=$2 variables=$3 font=$4 theme=$5
    local home="$scratch/$name"
    mkdir -p "$home/.config"
    xvfb_start 1920x1080x24
    if [ "$font" = kde ]; then
        kdeglobals "$theme" >"$home/.config/kdeglobals"
    fi
    # The settings manager publishes the density too, as GNOME's and Plasma's do.
    {
        [ "$font" = - ] || [ "$font" = kde ] || echo "Gtk/FontName \"$font\""
        [ "$font" = - ] || [ "$font" = kde ] || echo "Net/ThemeName \"$theme\""
        echo "Xft/DPI $((dpi * 1024))"
    } >"$home/xsettingsd.conf"
    xsettingsd -c "$home/xsettingsd.conf" >/dev/null 2>&1 &
    settings_pid=$!
    # It takes the settings selection at once; the programs read it as they start.
    sleep 0.3
    local run=(env -i PATH="$PATH" DISPLAY="$DISPLAY" HOME="$home" XDG_CONFIG_HOME="$home/.config" LANG=C.UTF-8
        DBUS_SESSION_BUS_ADDRESS=disabled: QT_QPA_PLATFORM=xcb)
    # A sanitized build judges the game as the suite does; GTK, which the plain
    # program loads, keeps what it allocates until the end, as it means to.
    local sanitizers=()
    for variable in ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS; do
        [ -z "${!variable:-}" ] || sanitizers+=("$variable=${!variable}")
    done
    read -ra extra <<<"$variables"
    [ "$variables" = - ] && extra=()
    "${run[@]}" "${extra[@]}" ASAN_OPTIONS=detect_leaks=0 "$plain" >"$home/plain" 2>"$home/plain.err" \
        || fail "$name: the plain program failed: $(head -n 3 "$home/plain.err")"
    "${run[@]}" "${extra[@]}" "${sanitizers[@]}" "$game" >"$home/game" 2>"$home/game.err" \
        || fail "$name: the game failed: $(head -n 3 "$home/game.err")"
    stop_all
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

scenario none-96 96 - - -
scenario none-144 144 - - -
same "a plain session" "$scratch/none-96/plain" "$scratch/none-96/game" "$look"
grep -qx 'theme plug-ins: none' "$scratch/none-96/game" || fail "a plain session: $(grep '^theme' "$scratch/none-96/game")"
gnome="XDG_CURRENT_DESKTOP=GNOME"
kde="XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5 KDE_FULL_SESSION=true"
for case in \
    "gnome-light 96 $gnome|Cantarell 11|Adwaita" \
    "gnome-dark 96 $gnome|Cantarell 11|Adwaita-dark" \
    "gnome-dark 144 $gnome|Cantarell 11|Adwaita-dark" \
    "xfce-dark 96 XDG_CURRENT_DESKTOP=XFCE|Sans 10|Adwaita-dark" \
    "kde-light 96 $kde|kde|light" \
    "kde-dark 96 $kde|kde|dark" \
    "kde-dark 144 $kde|kde|dark"; do
    read -r name dpi rest <<<"$case"
    IFS='|' read -r variables font theme <<<"$rest"
    scenario "$name-$dpi" "$dpi" "$variables" "$font" "$theme"
    same "$name at $dpi dpi, the desktop's look" "$scratch/$name-$dpi/plain" "$scratch/$name-$dpi/game" "$look"
    same "$name at $dpi dpi, the stored windows" "$scratch/none-$dpi/game" "$scratch/$name-$dpi/game" '^stored'
done
# On the GTK desktops a plain Qt program loads GTK's theme plug-in, and so does the game.
grep -q '^theme plug-ins: .*libqgtk3\.so' "$scratch/gnome-dark-96/game" \
    || fail "GNOME: $(grep '^theme' "$scratch/gnome-dark-96/game"), not GTK's"
# The emulation reaches the programs: a dark desktop's menus differ from a plain session's.
! cmp -s <(grep -E '^menu palette' "$scratch/none-96/game") <(grep -E '^menu palette' "$scratch/kde-dark-96/game") \
    || fail "KDE's dark menus look as a plain session's: the emulation did not reach the game"

# A theme the player names: qt6ct, with fonts of 16 points and a dark palette
# of its own in the player's file. Its fixed-width font is no monospace face
# the system has, so that a help text falling back to it would show.
if [ -e "$plugins/platformthemes/libqt6ct.so" ]; then
    for scheme in default darker; do
        mkdir -p "$scratch/qt6ct-$scheme/.config/qt6ct"
        {
            echo "[Appearance]"
            echo "style=Fusion"
            if [ "$scheme" = darker ] && [ -e /usr/share/qt6ct/colors/darker.conf ]; then
                echo "custom_palette=true"
                echo "color_scheme_path=/usr/share/qt6ct/colors/darker.conf"
            else
                echo "custom_palette=false"
            fi
            echo "[Fonts]"
            echo 'general="DejaVu Serif,16,-1,5,50,0,0,0,0,0"'
            echo 'fixed="DejaVu Serif,16,-1,5,50,0,0,0,0,0"'
        } >"$scratch/qt6ct-$scheme/.config/qt6ct/qt6ct.conf"
        scenario "qt6ct-$scheme" 96 QT_QPA_PLATFORMTHEME=qt6ct - -
        same "qt6ct ($scheme), the desktop's look" "$scratch/qt6ct-$scheme/plain" "$scratch/qt6ct-$scheme/game" "$look"
        same "qt6ct ($scheme), the stored windows" "$scratch/none-96/game" "$scratch/qt6ct-$scheme/game" '^stored'
        grep -q '^menu font: DejaVu Serif 16pt' "$scratch/qt6ct-$scheme/game" \
            || fail "qt6ct ($scheme): the menus do not take the player's font"
    done
else
    echo "SKIPPED: qt6ct is not installed (package qt6ct): the player's own theme is not tried"
fi
finish
