#!/usr/bin/env bash
# The install tree, file by file: the program, the desktop entry, the metainfo,
# the manual page and the icons at the sizes their folders promise, and nothing else.
# Usage: install_tree.sh BUILD_DIR BINDIR (the configured CMAKE_INSTALL_BINDIR:
# bin by default, games in the Debian package)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/stage.sh"
bindir=${2:?usage: $0 BUILD_DIR BINDIR}
stage_install

app_id=org.velmora.Velmora
expected=(
    "usr/$bindir/velmora"
    "usr/share/applications/$app_id.desktop"
    "usr/share/metainfo/$app_id.metainfo.xml"
    usr/share/man/man6/velmora.6
    "usr/share/icons/hicolor/scalable/apps/$app_id.svg"
)
sizes=(16 32 48 64 128 256)
for size in "${sizes[@]}"; do
    expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png")
done

for path in "${expected[@]}"; do
    [ -f "$root/$path" ] || fail "$path is not installed"
done

program=$root/usr/$bindir/velmora
if [ -f "$program" ]; then
    [ -x "$program" ] || fail "usr/$bindir/velmora is not executable"
    file -b "$program" | grep -q '^ELF .* executable\|^ELF .* pie executable' \
        || fail "usr/$bindir/velmora is not an ELF program: $(file -b "$program")"
    # An installed program finds its libraries where the system keeps them, not
    # in the build tree nor beside itself.
    runpath=$(readelf -d "$program" | grep -E '\((RUNPATH|RPATH)\)' || true)
    [ -z "$runpath" ] || fail "usr/$bindir/velmora carries a library path: $runpath"
fi

for size in "${sizes[@]}"; do
    icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png
    [ -f "$icon" ] || continue
    got=$(identify -format '%m %wx%h' "$icon" 2>&1) || true
    [ "$got" = "PNG ${size}x${size}" ] || fail "${size}x${size} icon is '$got', not a ${size}x${size} PNG"
done

svg=$root/usr/share/icons/hicolor/scalable/apps/$app_id.svg
if [ -f "$svg" ]; then
    [ "$(file -b --mime-type "$svg")" = image/svg+xml ] || fail "scalable icon is not SVG: $(file -b "$svg")"
fi

man=$root/usr/share/man/man6/velmora.6
if [ -f "$man" ]; then
    head -n 5 "$man" | grep -q '^\.TH VELMORA 6 ' || fail "usr/share/man/man6/velmora.6 is not velmora's page in section 6"
fi

# Anything more (a test program, a static library, a header) would ship in the package too.
extra=$(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | sort \
        | comm -23 - <(printf '%s\n' "${expected[@]}" | sort))
[ -z "$extra" ] || fail "installed beyond the program and its data files: $extra"

finish
