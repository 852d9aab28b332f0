#!/usr/bin/env bash
# The installed desktop entry and metainfo pass their validators, warnings
# included, the metainfo in a pedantic run; it tells a software centre what it
# shows: a short summary, the controls the game plays with, the screen it
# needs, a described release that is the project's version.
# Usage: validators.sh BUILD_DIR PROJECT_VERSION
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/stage.sh"
version=${2:?usage: $0 BUILD_DIR PROJECT_VERSION}
stage_install

app_id=org.velmora.Velmora
desktop=$root/usr/share/applications/$app_id.desktop
metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml

# The project has no web site, so the metainfo names none. AppStream 1.x warns
# of a missing homepage (0.16 does not ask for one) and then exits with 3:
# that one warning, and the status it brings, are allowed, nothing else.
allowed='^ *W: [^ ]*: url-homepage-missing$'

# Runs a validator; its exit status and any error or warning line both count.
# Hints (desktop-file-validate) and info and pedantic notes (appstreamcli) are fine.
validate() {
    local what=$1 pattern=$2 status=0 found
    shift 2
    "$@" >"$scratch/out" 2>&1 || status=$?
    found=$(grep -E "$pattern" "$scratch/out" | grep -vE "$allowed" || true)
    if grep -qE "$allowed" "$scratch/out" && [ "$status" -eq 3 ]; then
        status=0
    fi
    if [ "$status" -ne 0 ] || [ -n "$found" ]; then
        cat "$scratch/out" >&2
        fail "$what (exit status $status)"
    fi
}

validate "desktop-file-validate $app_id.desktop" '(error|warning):' desktop-file-validate "$desktop"
validate "appstreamcli validate $app_id.metainfo.xml" '^ *[EW]:' appstreamcli validate --pedantic --no-net "$metainfo"
# The tree check also finds the desktop entry the metainfo launches, by its id.
validate "appstreamcli validate-tree" '^ *[EW]:' appstreamcli validate-tree --pedantic --no-net "$root"

# AppStream 1.x deprecates <developer_name> for a <developer> block with an id,
# which 0.16 reads past: only the block keeps the metainfo clean on both.
grep -q '<developer id="[a-z][a-z0-9.-]*">' "$metainfo" || fail "the metainfo has no <developer id=...> block"
grep -q '<developer_name>' "$metainfo" && fail "the metainfo still uses the deprecated <developer_name>"
grep -q '<url' "$metainfo" && fail "the metainfo names a web address, and the project has none"
# Software centres show about 35 characters of a summary.
summary=$(sed -n 's|.*<summary>\(.*\)</summary>.*|\1|p' "$metainfo")
[ -n "$summary" ] && [ "${#summary}" -le 35 ] || fail "the summary \"$summary\" is not 1 to 35 characters"
for control in pointing keyboard; do
    grep -q "<control>$control</control>" "$metainfo" || fail "the metainfo does not say the game plays with $control control"
done
grep -qE '<display_length compare="ge" side="longest">1480</display_length>' "$metainfo" \
    || fail "the metainfo does not say the window needs 1480 pixels"

newest=$(grep -o '<release [^>]*version="[^"]*"' "$metainfo" | head -n 1 | sed 's/.*version="\([^"]*\)"/\1/')
[ "$newest" = "$version" ] || fail "newest release in the metainfo is '$newest', the project is $version"
sed -n '/<release /,/<\/release>/p' "$metainfo" | head -n 30 | grep -q '<description>' \
    || fail "the newest release has no description"

finish
