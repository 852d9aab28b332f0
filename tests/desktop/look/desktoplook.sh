#!/usr/bin/env bash
# The menus, the menu bar, the message boxes and the help window's Close take
# the desktop's font and light or dark colours as a plain Qt program with the
# desktop's usual Qt integration shows them (GTK's theme plug-in on the GTK
# desktops, Qt's own KDE theme on KDE Plasma), while the stored windows keep
# every font, colour and pixel of a plain session. Each desktop is emulated on
# an X server of its own: XSETTINGS from xsettingsd for the GTK desktops, a
# kdeglobals for KDE Plasma.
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
look='^(menu bar|menu|button|message box[a-z ]*) (font|palette)'
# The desktop's icons are taken where Qt reads them without a plug-in: with an
# icon engine installed (SVG's), the game keeps Qt's own, as in a plain session.
if compgen -G "$plugins/iconengines/*.so" >/dev/null; then
    icons=built-in
else
    icons=desktop
fi
echo "message box icons: the $icons ones"
icon_of() { grep '^message box icon' "$1"; }

scenario none-96 96 - - -
scenario none-144 144 - - -
for case in \
    "gnome-light 96 XDG_CURRENT_DESKTOP=GNOME|Cantarell 11|Adwaita" \
    "gnome-dark 96 XDG_CURRENT_DESKTOP=GNOME|Cantarell 11|Adwaita-dark" \
    "gnome-dark 144 XDG_CURRENT_DESKTOP=GNOME|Cantarell 11|Adwaita-dark" \
    "xfce-light 96 XDG_CURRENT_DESKTOP=XFCE|Sans 10|Xfce" \
    "xfce-dark 96 XDG_CURRENT_DESKTOP=XFCE|Sans 10|Adwaita-dark" \
    "mate-light 96 XDG_CURRENT_DESKTOP=MATE|Sans 10|Menta" \
    "mate-dark 96 XDG_CURRENT_DESKTOP=MATE|Sans 10|BlackMATE" \
    "cinnamon-light 96 XDG_CURRENT_DESKTOP=X-Cinnamon|Sans 9|Adwaita" \
    "cinnamon-dark 96 XDG_CURRENT_DESKTOP=X-Cinnamon|Sans 9|Adwaita-dark" \
    "kde-light 96 XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5 KDE_FULL_SESSION=true|kde|light" \
    "kde-dark 96 XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5 KDE_FULL_SESSION=true|kde|dark" \
    "kde-dark 144 XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5 KDE_FULL_SESSION=true|kde|dark" \
    "kde-dark-named-light 96 XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5 KDE_FULL_SESSION=true|kde|dark:MyLight"; do
    read -r name dpi rest <<<"$case"
    IFS='|' read -r variables font theme <<<"$rest"
    scenario "$name-$dpi" "$dpi" "$variables" "$font" "$theme"
    same "$name at $dpi dpi, menus and boxes" "$scratch/$name-$dpi/plain" "$scratch/$name-$dpi/game" "$look"
    same "$name at $dpi dpi, the stored windows" "$scratch/none-$dpi/game" "$scratch/$name-$dpi/game" '^stored'
    expected=$scratch/$name-$dpi/plain
    [ "$icons" = desktop ] || expected=$scratch/none-$dpi/game
    [ "$(icon_of "$expected")" = "$(icon_of "$scratch/$name-$dpi/game")" ] \
        || fail "$name at $dpi dpi: the message box's icon is not the $icons one"
done

# Another client's font name whose size no font has: the family alone is taken.
scenario gnome-no-size 96 XDG_CURRENT_DESKTOP=GNOME "Cantarell 1e30" Adwaita
grep -qE '^menu font: Cantarell [0-9]+pt' "$scratch/gnome-no-size/game" \
    || fail "a size no font has: $(grep '^menu font' "$scratch/gnome-no-size/game")"

# A theme the player names that brings no other toolkit: qt6ct, with a font of
# 16 points and a dark palette of its own in the player's file.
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
            echo 'fixed="DejaVu Sans Mono,16,-1,5,50,0,0,0,0,0"'
        } >"$scratch/qt6ct-$scheme/.config/qt6ct/qt6ct.conf"
        scenario "qt6ct-$scheme" 96 QT_QPA_PLATFORMTHEME=qt6ct - -
        same "qt6ct ($scheme), menus and boxes" "$scratch/qt6ct-$scheme/plain" "$scratch/qt6ct-$scheme/game" "$look"
        same "qt6ct ($scheme), the stored windows" "$scratch/none-96/game" "$scratch/qt6ct-$scheme/game" '^stored'
        grep -q '^menu font: DejaVu Serif 16pt' "$scratch/qt6ct-$scheme/game" \
            || fail "qt6ct ($scheme): the menus do not take the player's font"
    done
else
    echo "SKIPPED: qt6ct is not installed (package qt6ct): the player's own theme is not tried"
fi
# The emulation reaches the programs: a desktop's menus differ from a plain session's.
! cmp -s <(grep -E '^menu font' "$scratch/none-96/game") <(grep -E '^menu font' "$scratch/gnome-dark-96/game") \
    || fail "GNOME's menus look as a plain session's: the emulation did not reach the game"
finish
