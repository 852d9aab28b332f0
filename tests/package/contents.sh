#!/usr/bin/env bash
# The velmora package of the first build: its control fields, a description
# that fits 80 columns, dependencies on what the game runs and nothing else,
# and a file list with the game where Debian puts games, its manual page, the
# desktop entry, the metainfo and the icon tree.
# Usage: contents.sh WORK_DIR PROJECT_VERSION
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
upstream=${2:?usage: $0 WORK_DIR PROJECT_VERSION}
after_build

version=$(debian_version)
[ "${version%-*}" = "$upstream" ] || fail "debian/changelog gives version $version, the project is $upstream"

arch=$(dpkg --print-architecture)
deb=$first/velmora_${version}_$arch.deb
if [ ! -f "$deb" ]; then
    debs_of "$first" >&2
    fail "no velmora_${version}_$arch.deb"
    finish
fi

field() { dpkg-deb -f "$deb" "$1"; }
expect_field() {
    local name=$1 want=$2 got
    got=$(field "$name")
    [ "$got" = "$want" ] || fail "$name is '$got', not '$want'"
}
expect_field Package velmora
expect_field Version "$version"
expect_field Architecture "$arch"
expect_field Section games
expect_field Priority optional
expect_field Recommends qt6-wayland
maintainer=$(field Maintainer)
grep -Eq '^[^<>]+ <[^@<> ]+@[^@<> ]+\.[a-z]+>$' <<<"$maintainer" || fail "Maintainer is not a name and an address: $maintainer"
grep -Eiq 'localhost|example\.' <<<"$maintainer" && fail "Maintainer's address is no real one: $maintainer"

description=$(field Description)
synopsis=$(head -n 1 <<<"$description")
[ -n "$synopsis" ] || fail "no synopsis"
[ "$(wc -l <<<"$description")" -ge 3 ] || fail "no extended description"
long=$(awk 'length > 80' <<<"$description")
[ -z "$long" ] || fail "description lines wider than 80 columns: $long"
grep -q 'circle' <<<"$description" || fail "the description does not say what the game is"

# Depends come from the program (dpkg-shlibdeps): Qt's Widgets stack and the C
# and C++ libraries, and nothing the game does not run, such as the test library.
depends=$(field Depends)
# One package name a line, alternatives included, versions left out.
depends_names=$(tr ',|' '\n\n' <<<"$depends" | sed 's/([^)]*)//; s/^ *//; s/ *$//' | grep -v '^$')
# Debian 13 renamed the libraries whose interface holds a time_t (libqt6core6t64).
for package in libqt6widgets6 libqt6gui6 libqt6core6 libc6 libstdc++6; do
    grep -qxF -e "$package" -e "${package}t64" <<<"$depends_names" || fail "Depends does not name $package: $depends"
done
for package in libqt6test6 qt6-base-dev cmake; do
    grep -qxF -e "$package" -e "${package}t64" <<<"$depends_names" && fail "Depends names $package, which the game does not run: $depends"
done

# The program itself: no library path of its own, and Qt's private API (built
# only for a Qt that needs it) ties the package to the very Qt it was built
# against, through the ABI package that Qt's symbols files name (qt6-base-abi,
# on Debian 13 qt6-base-private-abi); a program without it is not tied.
mkdir "$scratch/tree"
dpkg-deb -x "$deb" "$scratch/tree"
program=$scratch/tree/usr/games/velmora
if [ -f "$program" ]; then
    runpath=$(readelf -d "$program" | grep -E '\((RUNPATH|RPATH)\)' || true)
    [ -z "$runpath" ] || fail "usr/games/velmora carries a library path: $runpath"
    abi=$(grep -xE 'qt6-base(-private)?-abi' <<<"$depends_names" || true)
    readelf --dyn-syms -W "$program" >"$scratch/symbols"
    if grep -q '@Qt_6_PRIVATE_API' "$scratch/symbols"; then
        [ -n "$abi" ] || fail "the program uses Qt's private API, but Depends names no Qt ABI package: $depends"
    else
        [ -z "$abi" ] || fail "Depends names $abi, but the program uses no private API of Qt: $depends"
    fi
fi

dpkg-deb -c "$deb" >"$scratch/contents"
app_id=org.velmora.Velmora
has() {
    local mode=$1 path=$2
    grep -Eq "^$mode .* \\./${path//./\\.}\$" "$scratch/contents" || fail "the package has no ${path} (mode $mode)"
}
has -rwxr-xr-x usr/games/velmora
has -rw-r--r-- usr/share/man/man6/velmora.6.gz
has -rw-r--r-- usr/share/applications/$app_id.desktop
has -rw-r--r-- usr/share/metainfo/$app_id.metainfo.xml
has -rw-r--r-- usr/share/icons/hicolor/scalable/apps/$app_id.svg
for size in 16 32 48 64 128 256; do
    has -rw-r--r-- "usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
done
has -rw-r--r-- usr/share/doc/velmora/copyright
has -rw-r--r-- usr/share/doc/velmora/changelog.Debian.gz
grep -Eq ' \./usr/bin/' "$scratch/contents" && fail "the package puts something in /usr/bin"
[ "$failures" -eq 0 ] || cat "$scratch/contents" >&2

# The licence the package states is the project's own.
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/velmora/copyright >"$scratch/copyright"
grep -q '^License: Expat$' "$scratch/copyright" || fail "debian/copyright does not give the Expat (MIT) licence"
grep -q '^Copyright: 2026 The Velmora authors$' "$scratch/copyright" || fail "debian/copyright does not name the Velmora authors"
licence=$first/velmora-1.0/LICENSE
grep -q '^MIT License$' "$licence" || fail "LICENSE is not the MIT licence"
grep -q '^Copyright (c) 2026 The Velmora authors$' "$licence" || fail "LICENSE does not name the Velmora authors, 2026"
# Expat is Debian's name for the MIT licence that the metainfo declares.
dpkg-deb --fsys-tarfile "$deb" | tar -xO "./usr/share/metainfo/$app_id.metainfo.xml" >"$scratch/metainfo"
grep -q '<project_license>MIT</project_license>' "$scratch/metainfo" || fail "the metainfo does not declare the MIT licence"

finish
