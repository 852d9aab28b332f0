#!/usr/bin/env bash
# The program as it ships, on emulated desktops (desktops.sh): every pixel of
# its stored windows' client areas on the display (the help window's Close
# aside) is a plain session's, light desktop or dark, under GTK's theme
# plug-in, Qt's KDE theme and the player's qt6ct; and it loads the theme
# plug-in a Qt program loads there (GTK's on GNOME where it is installed,
# qt6ct where the player names it, none of its own elsewhere).
# Usage: program_look.sh PROGRAM
set -euo pipefail
program=${1:?usage: $0 PROGRAM}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../checks.sh"
for tool in Xvfb xsettingsd xdotool xwininfo xmodmap import convert compare; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing"; exit 1; }
done
source "$here/desktops.sh"
# The theme plug-ins beside the Qt the program runs with.
themes=$(dirname "$(readlink -f "$(ldd "$program" | awk '/libQt6Core\.so/ { print $3 }')")")/qt6/plugins/platformthemes

game_pid=
stop_game() {
    [ -z "$game_pid" ] || kill "$game_pid" 2>/dev/null || true
    [ -z "$game_pid" ] || wait "$game_pid" 2>/dev/null || true
    game_pid=
}
trap 'stop_game; desktop_stop; rm -rf "$scratch"' EXIT

# A function key by its key code: where the keymap lists it on more levels
# than xdotool knows (Debian unstable), xdotool would hold Alt_L to type it.
function_key() { xdotool key "$(xmodmap -pke | awk -v key="$1" '$4 == key { print $2; exit }')"; }

# Runs the program under desktop KIND, saves both client areas as the display
# shows them in $scratch/KIND-main.png and KIND-help.png, the theme plug-ins
# it mapped in $scratch/KIND-themes.
look_of() {
    local kind=$1 home="$scratch/$1" window info x y h help
    desktop_start "$kind" 96 "$home" || fail "$kind: the desktop did not start"
    "${desktop_env[@]}" "$program" >"$home/err" 2>&1 </dev/null &
    game_pid=$!
    window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Velmora$' | head -n 1) || true
    if [ -z "$window" ]; then
        fail "$kind: no window came up: $(head -n 3 "$home/err")"
        stop_game
        desktop_stop
        return
    fi
    sleep 0.5
    { grep -oE '/platformthemes/[^ ]*\.so' "/proc/$game_pid/maps" || true; } | sed 's|.*/||' | sort -u | tr '\n' ' ' \
        >"$scratch/$kind-themes"
    info=$(xwininfo -id "$window")
    x=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
    y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
    h=$(sed -n 's/^ *Height: *//p' <<<"$info")
    import -window root "$home/screen.png"
    convert "$home/screen.png" -crop "1459x500+$x+$((y + h - 500))" +repage "$scratch/$kind-main.png"
    # Help > Help from the keyboard: F10 opens Game, Left wraps round to Help, Return chooses its first entry.
    function_key F10
    sleep 0.3
    xdotool key Left
    sleep 0.3
    xdotool key Return
    help=$(timeout 20 xdotool search --sync --onlyvisible --name '^Velmora Help$' | head -n 1) || true
    if [ -n "$help" ]; then
        sleep 0.5
        import -window "$help" "$home/help.png"
        convert "$home/help.png" -crop 1076x541+0+0 +repage -fill magenta -draw 'rectangle 974,504 1067,534' \
            "$scratch/$kind-help.png"
    else
        fail "$kind: the help window did not open"
    fi
    stop_game
    desktop_stop
}

look_of plain
kinds=(gnome-dark kde-light kde-dark)
[ ! -e "$themes/libqt6ct.so" ] || kinds+=(qt6ct-darker)
for kind in "${kinds[@]}"; do
    look_of "$kind"
    for window in main help; do
        [ -f "$scratch/$kind-$window.png" ] || continue
        differing=$(compare -metric AE "$scratch/plain-$window.png" "$scratch/$kind-$window.png" null: 2>&1) || true
        [ "${differing%% *}" = 0 ] || fail "$kind: the $window window's client area differs from a plain session's in ${differing%% *} pixels"
    done
done
[ "$(cat "$scratch/plain-themes")" = "" ] || fail "a plain session: loaded $(cat "$scratch/plain-themes")"
[ "$(cat "$scratch/kde-dark-themes")" = "" ] || fail "KDE: loaded $(cat "$scratch/kde-dark-themes")"
if [ -e "$themes/libqgtk3.so" ]; then
    grep -q 'libqgtk3\.so' "$scratch/gnome-dark-themes" || fail "GNOME: loaded $(cat "$scratch/gnome-dark-themes"), not GTK's plug-in"
fi
[ ! -e "$themes/libqt6ct.so" ] || grep -q 'libqt6ct\.so' "$scratch/qt6ct-darker-themes" \
    || fail "qt6ct: loaded $(cat "$scratch/qt6ct-darker-themes"), not qt6ct"
finish
