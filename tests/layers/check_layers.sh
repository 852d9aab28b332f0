#!/usr/bin/env bash
# The rooms as the build itself sees them. No object of game/ or commands/ was
# compiled with a Qt header, and no object of ui/ with a header of platform/
# (their dependency files say which headers each one read); the game library
# needs no symbol that the commands library or the program library defines;
# neither the toolkit layer nor what the program asks of its session needs
# anything of libdbus, libX11, libxcb or Qt's private API, and the program
# links none of those libraries of its own (Qt's are Qt's); and no library
# below the program (which the game's tests link) needs anything of platform/
# (their object files say so).
# Usage: check_layers.sh <build dir> <ui library> <game library> <commands library> <program library> <platform library> <program>
set -euo pipefail

usage="usage: $0 <build dir> <ui library> <game library> <commands library> <program library> <platform library> <program>"
build=${1:?$usage}
ui_library=${2:?}
game_library=${3:?}
commands_library=${4:?}
program_library=${5:?}
platform_library=${6:?}
program=${7:?}

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# The headers an object was compiled from: make keeps the compiler's
# dependency file beside the object, Ninja keeps it in its own log.
headers_of() {
    if [ -s "$1.d" ]; then
        tr ' \\' '\n\n' <"$1.d"
    elif [ -f "$build/build.ninja" ]; then
        ninja -C "$build" -t deps "${1#"$build"/}" | sed "s/^ *//"
    fi
}

# Objects of a room whose headers match a pattern they must not.
check_room() {
    local room=$1 forbidden=$2 what=$3 objects object source headers found
    objects=$(find "$build/$room" -name '*.cpp.o' | sort)
    [ -n "$objects" ] || fail "no objects of $room/ under $build/$room"
    for object in $objects; do
        source=$(basename "$object" .o)
        headers=$(headers_of "$object")
        # Every list names the object's own source, so an empty one cannot pass.
        if ! grep -q "/$source\$" <<<"$headers"; then
            fail "no dependency list of $room/.../$source names it"
            continue
        fi
        found=$(grep -E "$forbidden" <<<"$headers" | sort -u || true)
        [ -z "$found" ] || fail "$room/.../$source reads $(wc -l <<<"$found") $what, $(head -n 1 <<<"$found") first"
    done
}
check_room game '/qt6/|/Qt[A-Z][A-Za-z]*/' "Qt headers"
check_room commands '/qt6/|/Qt[A-Z][A-Za-z]*/' "Qt headers"
check_room ui '/platform/[^/]*\.h$' "headers of platform/"

defined() { nm --defined-only --extern-only "$1" | awk 'NF == 3 { print $3 }' | sort -u; }
needed() { nm --undefined-only --extern-only "$1" | awk '{ print $NF }' | sort -u; }

needs=$(needed "$game_library")
[ -n "$needs" ] || fail "$game_library needs no symbol at all: not the game library?"
for library in "$commands_library" "$program_library"; do
    upward=$(comm -12 <(echo "$needs") <(defined "$library"))
    [ -z "$upward" ] || fail "the game library needs from $(basename "$library"): $(c++filt <<<"$upward" | tr '\n' ' ')"
done

policy=$(defined "$platform_library")
[ -n "$policy" ] || fail "$platform_library defines no symbol: not the platform library?"
for library in "$ui_library" "$game_library" "$commands_library" "$program_library"; do
    reached=$(comm -12 <(needed "$library") <(echo "$policy"))
    [ -z "$reached" ] || fail "$(basename "$library") needs platform/: $(c++filt <<<"$reached" | head -n 3 | tr '\n' ' ')"
done
system_symbols='^(dbus_|xcb_|X[A-Z]|_ZN[0-9]*(QGuiApplicationPrivate|QPlatformIntegration|QPlatformAccessibility|QPlatformTheme))'
grep -qE "$system_symbols" <<<$'dbus_bus_get\nxcb_connect\nXOpenDisplay\n_ZN22QGuiApplicationPrivate4selfE' \
    || fail "the pattern of system symbols matches none of them"
for library in "$ui_library" "$platform_library"; do
    system=$(needed "$library" | grep -E "$system_symbols" || true)
    [ -z "$system" ] || fail "$(basename "$library") needs $(head -n 1 <<<"$system") and $(($(wc -l <<<"$system") - 1)) more of libdbus, Xlib, xcb or Qt's private API"
done
linked=$(readelf -d "$program" | sed -nE 's/.*\(NEEDED\).*\[(.*)\]$/\1/p')
grep -q '^libQt6Widgets\.so' <<<"$linked" || fail "$(basename "$program") does not link Qt Widgets: not the program?"
own=$(grep -E '^lib(dbus-1|xcb|X11|Qt6[A-Za-z]*Private)' <<<"$linked" || true)
[ -z "$own" ] || fail "$(basename "$program") links $(tr '\n' ' ' <<<"$own")of its own"

[ "$failures" -eq 0 ] || exit 1
echo "game/ and commands/ read no Qt header, ui/ none of platform/; game/ needs nothing from commands/ or the program;" \
    "no library below the program needs platform/; ui/ and platform/ need nothing of libdbus, Xlib, xcb or Qt's private API," \
    "and the program links none of them"
