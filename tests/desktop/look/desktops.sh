# shellcheck shell=bash
# Sourced by the desktop-look cases: desktops emulated on an X server of the
# case's own, as a program started there meets them. XSETTINGS from xsettingsd
# for the GTK desktops (what their settings daemons publish), a kdeglobals for
# KDE Plasma, a qt6ct file for the player who names qt6ct.
#   desktop_start KIND DPI HOME   starts the server and what the desktop runs,
#                                 writes the desktop's files into HOME, and sets
#                                 $desktop_env, the environment to run a program in
#   desktop_stop
# KIND: plain, gnome-light, gnome-dark, xfce-dark, kde-light, kde-dark,
# qt6ct-default, qt6ct-darker.
source "$(dirname "${BASH_SOURCE[0]}")/../../../scripts/xvfb.sh"

settings_pid=
desktop_stop() {
    [ -z "$settings_pid" ] || kill "$settings_pid" 2>/dev/null || true
    [ -z "$settings_pid" ] || wait "$settings_pid" 2>/dev/null || true
    settings_pid=
    xvfb_stop
}

# kdeglobals with Breeze's light or dark colours, "Cantarell 11" for the menus
# and "DejaVu Serif 10" for the rest.
kdeglobals() {
    local scheme=$1 window view button selection tooltip
    if [ "$scheme" = dark ]; then
        window="42,46,50 252,252,252" view="27,30,32 252,252,252" button="49,54,59 252,252,252"
        selection="61,174,233 252,252,252" tooltip="49,54,59 252,252,252"
    else
        window="239,240,241 35,38,41" view="252,252,252 35,38,41" button="252,252,252 35,38,41"
        selection="61,174,233 255,255,255" tooltip="247,247,247 35,38,41"
    fi
    group() {
        printf '[Colors:%s]\nBackgroundNormal=%s\nForegroundNormal=%s\nBackgroundAlternate=%s\n' \
            "$1" "${2% *}" "${2#* }" "${2% *}"
        printf 'ForegroundLink=29,153,243\nForegroundVisited=155,89,182\nForegroundInactive=161,169,177\n\n'
    }
    group Window "$window"
    group View "$view"
    group Button "$button"
    group Selection "$selection"
    group Tooltip "$tooltip"
    printf '[General]\nColorScheme=Breeze%s\n' "${scheme^}"
    echo "font=DejaVu Serif,10,-1,5,50,0,0,0,0,0"
    echo "menuFont=Cantarell,11,-1,5,50,0,0,0,0,0"
}

# qt6ct's file with fonts of 16 points and, for "darker", a dark palette of its
# own. Its fixed-width font is no monospace face the system has, so that a
# stored text falling back to it would show.
qt6ct_file() {
    echo "[Appearance]"
    echo "style=Fusion"
    if [ "$1" = darker ] && [ -e /usr/share/qt6ct/colors/darker.conf ]; then
        echo "custom_palette=true"
        echo "color_scheme_path=/usr/share/qt6ct/colors/darker.conf"
    else
        echo "custom_palette=false"
    fi
    echo "[Fonts]"
    echo 'general="DejaVu Serif,16,-1,5,50,0,0,0,0,0"'
    echo 'fixed="DejaVu Serif,16,-1,5,50,0,0,0,0,0"'
}

desktop_start() {
    local kind=$1 dpi=$2 home=$3 font= theme= variables=()
    mkdir -p "$home/.config"
    case "$kind" in
        plain) ;;
        gnome-light) variables=(XDG_CURRENT_DESKTOP=GNOME) font="Cantarell 11" theme=Adwaita ;;
        gnome-dark) variables=(XDG_CURRENT_DESKTOP=GNOME) font="Cantarell 11" theme=Adwaita-dark ;;
        xfce-dark) variables=(XDG_CURRENT_DESKTOP=XFCE) font="Sans 10" theme=Adwaita-dark ;;
        kde-light | kde-dark)
            variables=(XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5 KDE_FULL_SESSION=true)
            kdeglobals "${kind#kde-}" >"$home/.config/kdeglobals"
            ;;
        qt6ct-default | qt6ct-darker)
            variables=(QT_QPA_PLATFORMTHEME=qt6ct)
            mkdir -p "$home/.config/qt6ct"
            qt6ct_file "${kind#qt6ct-}" >"$home/.config/qt6ct/qt6ct.conf"
            ;;
        *)
            echo "desktop_start: no desktop $kind" >&2
            return 2
            ;;
    esac
    xvfb_start 1920x1080x24 /dev/null -noreset || return 1
    # The settings manager publishes the density too, as GNOME's and Plasma's do.
    {
        [ -z "$font" ] || echo "Gtk/FontName \"$font\""
        [ -z "$theme" ] || echo "Net/ThemeName \"$theme\""
        echo "Xft/DPI $((dpi * 1024))"
    } >"$home/xsettingsd.conf"
    xsettingsd -c "$home/xsettingsd.conf" >/dev/null 2>&1 &
    settings_pid=$!
    # It takes the settings selection at once; programs read it as they start.
    sleep 0.3
    mkdir -p -m 700 "$home/runtime"
    desktop_env=(env -i PATH="$PATH" DISPLAY="$DISPLAY" HOME="$home" XDG_CONFIG_HOME="$home/.config"
        XDG_RUNTIME_DIR="$home/runtime" LANG=C.UTF-8 DBUS_SESSION_BUS_ADDRESS=disabled: QT_QPA_PLATFORM=xcb
        "${variables[@]}")
}
