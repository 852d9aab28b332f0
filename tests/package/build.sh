#!/usr/bin/env bash
# Builds the Debian packages of the committed HEAD twice, side by side, each
# from its own `git archive` export with `dpkg-buildpackage -us -uc -b`, as a
# packager or CI would. The first, in first/velmora-1.0, runs the package's
# own tests. The second, in second-build/source, differs in all a build must
# not record: fresh file times, another time zone, locale, umask and job
# count, and DEB_BUILD_OPTIONS=nocheck, which must leave the tests out and the
# package as it is. Beside them, source/ gets the source package, for lintian
# to check what only the source shows. Skips where the source is not a git
# checkout.
# Usage: build.sh WORK_DIR SOURCE_DIR
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
src=${2:?usage: $0 WORK_DIR SOURCE_DIR}

rm -rf "$work"
mkdir -p "$first/velmora-1.0" "$second/source" "$work/source/velmora"

if ! command -v git >/dev/null 2>&1 \
    || [ "$(git -C "$src" rev-parse --show-toplevel 2>/dev/null)" != "$(cd "$src" && pwd -P)" ]; then
    echo "the source in $src is not a git checkout" >"$work/skipped"
    skip "$(cat "$work/skipped")"
fi
commit=$(git -C "$src" rev-parse --short HEAD)
echo "packaging commit $commit"
git -C "$src" diff --quiet HEAD -- || echo "note: changes not committed are not in these packages"

git -C "$src" archive --format=tar HEAD | tar -x -C "$first/velmora-1.0"
# -m gives every file the time of extraction, unlike the commit time git archive records.
git -C "$src" archive --format=tar HEAD | tar -x -m -C "$second/source"

# The upstream tarball is the commit without debian/; the source package adds it back.
git -C "$src" archive --format=tar HEAD >"$work/source/head.tar"
upstream=$(tar -xOf "$work/source/head.tar" debian/changelog | dpkg-parsechangelog -l - -S Version)
upstream=${upstream%-*}
git -C "$src" archive --format=tar --prefix="velmora-$upstream/" HEAD -- . ':(exclude)debian' \
    | xz -c >"$work/source/velmora_$upstream.orig.tar.xz"
tar -x -C "$work/source/velmora" -f "$work/source/head.tar"
rm "$work/source/head.tar"
if ! (cd "$work/source" && dpkg-source -b velmora) >"$work/source.log" 2>&1; then
    cat "$work/source.log"
    echo "dpkg-source could not build the source package" >&2
    exit 1
fi

# About half the processors each, one more for the build that also runs the
# tests; the caller's make flags and build options stay out, and
# SOURCE_DATE_EPOCH comes from debian/changelog.
jobs=$(( $(nproc) / 2 ))
[ "$jobs" -ge 1 ] || jobs=1
package() {
    local tree=$1 log=$2
    shift 2
    (cd "$tree" && env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL -u SOURCE_DATE_EPOCH "$@" \
        dpkg-buildpackage -us -uc -b) >"$log" 2>&1
}
(umask 022; package "$first/velmora-1.0" "$work/first.log" DEB_BUILD_OPTIONS="parallel=$((jobs + 1))") &
first_pid=$!
(umask 002; package "$second/source" "$work/second.log" \
    DEB_BUILD_OPTIONS="nocheck parallel=$jobs" TZ=Pacific/Kiritimati LC_ALL=C LANG=C) &
second_pid=$!

status=0
wait "$first_pid" || { status=1; echo "--- the first build failed; the end of its log:"; tail -n 60 "$work/first.log"; }
wait "$second_pid" || { status=1; echo "--- the second build failed; the end of its log:"; tail -n 60 "$work/second.log"; }
[ "$status" -eq 0 ] || exit 1

for dir in "$first" "$second"; do
    [ -n "$(debs_of "$dir")" ] || { echo "no .deb in $dir" >&2; exit 1; }
done

# The first build ran its headless tests, and neither the real-X group nor
# these package cases, which would build the package again; the second ran none.
grep -Eq '^100% tests passed, 0 tests failed out of [0-9]+' "$work/first.log" \
    || { echo "the first build ran no tests, or not all passed" >&2; exit 1; }
if grep -E 'Start +[0-9]+: (package_|xreal_)' "$work/first.log" >&2; then
    echo "the first build ran tests it must leave out" >&2
    exit 1
fi
if grep -E 'tests passed|Start +[0-9]+: ' "$work/second.log" >&2; then
    echo "the nocheck build ran tests" >&2
    exit 1
fi
echo "$commit" >"$work/built"
debs_of "$first"
