#!/usr/bin/env bash
# cpack -G DEB gives one velmora package of the project's version, whose
# Depends dpkg-shlibdeps computed from the program (so Qt Widgets is named),
# and which holds the program and the desktop entry.
# Usage: deb_package.sh BUILD_DIR PROJECT_VERSION
source "$(dirname "${BASH_SOURCE[0]}")/stage.sh"
version=${2:?usage: $0 BUILD_DIR PROJECT_VERSION}

# -B keeps cpack's own staging (_CPack_Packages) in this case's folder too.
if ! (cd "$build" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out") >"$scratch/cpack.log" 2>&1; then
    cat "$scratch/cpack.log" >&2
    echo "cpack failed" >&2
    exit 1
fi

arch=$(dpkg --print-architecture)
deb=$scratch/out/velmora_${version}_$arch.deb
if [ ! -f "$deb" ]; then
    ls -l "$scratch/out" >&2
    fail "no velmora_${version}_$arch.deb"
    finish
fi

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = velmora ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', the project is $version"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture is '$(field Architecture)'"
[ "$(field Section)" = games ] || fail "Section is '$(field Section)'"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Description)" ] || fail "no Description"

depends=$(field Depends)
for package in libqt6widgets6 libqt6gui6 libqt6core6 libc6; do
    grep -Eq "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends does not name $package: $depends"
done

dpkg-deb -c "$deb" >"$scratch/contents"
grep -Eq '^-rwxr-xr-x .* \./usr/bin/velmora$' "$scratch/contents" \
    || fail "the package has no executable ./usr/bin/velmora"
grep -Eq ' \./usr/share/applications/org\.velmora\.Velmora\.desktop$' "$scratch/contents" \
    || fail "the package has no desktop entry"
grep -Eq ' \./usr/share/metainfo/org\.velmora\.Velmora\.metainfo\.xml$' "$scratch/contents" \
    || fail "the package has no metainfo"
[ "$failures" -eq 0 ] || cat "$scratch/contents" >&2

finish
