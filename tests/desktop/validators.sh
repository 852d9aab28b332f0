#!/usr/bin/env bash
# The installed desktop entry and metainfo pass their validators, warnings
# included, and the metainfo's newest release is the project's version.
# Usage: validators.sh BUILD_DIR PROJECT_VERSION
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/stage.sh"
version=${2:?usage: $0 BUILD_DIR PROJECT_VERSION}
stage_install

app_id=org.velmora.Velmora
desktop=$root/usr/share/applications/$app_id.desktop
metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml

# Runs a validator; its exit status and any error or warning line both count.
# Hints (desktop-file-validate) and info and pedantic notes (appstreamcli) are fine.
validate() {
    local what=$1 pattern=$2 status=0
    shift 2
    "$@" >"$scratch/out" 2>&1 || status=$?
    if [ "$status" -ne 0 ] || grep -Eq "$pattern" "$scratch/out"; then
        cat "$scratch/out" >&2
        fail "$what (exit status $status)"
    fi
}

validate "desktop-file-validate $app_id.desktop" '(error|warning):' desktop-file-validate "$desktop"
validate "appstreamcli validate $app_id.metainfo.xml" '^ *[EW]:' appstreamcli validate --no-net "$metainfo"
# The tree check also finds the desktop entry the metainfo launches, by its id.
validate "appstreamcli validate-tree" '^ *[EW]:' appstreamcli validate-tree --no-net "$root"

# AppStream 1.x deprecates <developer_name> for a <developer> block with an id,
# which 0.16 reads past: only the block keeps the metainfo clean on both.
grep -q '<developer id="[a-z][a-z0-9.-]*">' "$metainfo" || fail "the metainfo has no <developer id=...> block"
grep -q '<developer_name>' "$metainfo" && fail "the metainfo still uses the deprecated <developer_name>"
# 1.x (and lintian's check with it) also warns without a homepage, which 0.16 does not ask for.
grep -q '<url type="homepage">https://[^<]*</url>' "$metainfo" || fail "the metainfo names no homepage"

newest=$(grep -o '<release [^>]*version="[^"]*"' "$metainfo" | head -n 1 | sed 's/.*version="\([^"]*\)"/\1/')
[ "$newest" = "$version" ] || fail "newest release in the metainfo is '$newest', the project is $version"

finish
