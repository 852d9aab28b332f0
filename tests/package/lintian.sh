#!/usr/bin/env bash
# lintian on the first build's .changes and on the source package: no error,
# no warning, and none of the hardening notes or the notes this packaging once
# had. One warning is allowed where it stands for exactly what the metainfo's
# own check allows (tests/desktop/validators.sh): the project has no web site,
# so the metainfo names no homepage, which AppStream 1.x (and lintian with it)
# warns of; lintian names the validator's problems only in general, so the
# package's own tree is validated again to see that nothing else is behind it.
# Usage: lintian.sh WORK_DIR
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
after_build

changes=$(find "$first" -maxdepth 1 -name '*.changes' | head -n 1)
[ -n "$changes" ] || { echo "no .changes in $first" >&2; exit 1; }
dsc=$(find "$work/source" -maxdepth 1 -name '*.dsc' | head -n 1)
[ -n "$dsc" ] || { echo "no .dsc in $work/source" >&2; exit 1; }

run_lintian() {
    lintian --display-info --display-experimental --tag-display-limit 0 "$@" "$changes" "$dsc"
}

status=0
run_lintian --fail-on error >"$scratch/out" 2>&1 || status=$?
cat "$scratch/out"
[ "$status" -eq 0 ] || fail "lintian exits with status $status"
allowed='^W: velmora: appstream-metadata-validation-failed '
if grep -qE "$allowed" "$scratch/out"; then
    deb=$(find "$first" -maxdepth 1 -name 'velmora_*.deb' | head -n 1)
    dpkg-deb -x "$deb" "$scratch/tree"
    appstreamcli validate-tree --no-net "$scratch/tree" >"$scratch/appstream" 2>&1 || true
    problems=$(grep -E '^ *[EW]: ' "$scratch/appstream" | grep -vE '^ *W: [^ ]*: url-homepage-missing$' || true)
    grep -qE '^ *W: [^ ]*: url-homepage-missing$' "$scratch/appstream" && [ -z "$problems" ] \
        || fail "lintian's AppStream warning stands for more than the missing homepage: $(cat "$scratch/appstream")"
fi
grep -E '^[EW]: ' "$scratch/out" | grep -vE "$allowed" >/dev/null && fail "lintian reports errors or warnings"
grep -E '^[A-Z]: .*hardening-' "$scratch/out" >/dev/null && fail "lintian has hardening notes"
grep -E '^[A-Z]: .*(binary-has-unneeded-section|no-copyright-file|no-changelog|bogus-mail-host|package-section-games-but-contains-no-game|no-manual-page|extended-description-line-too-long)' \
    "$scratch/out" >/dev/null && fail "lintian has notes this package must not have"

# An override must not hide what the checks above look for. Only these two
# stand, each with its reason in debian/velmora.lintian-overrides.
run_lintian --show-overrides >"$scratch/overrides" 2>&1 || true
unexpected=$(sed -n 's/^O: [^:]*: \([^ ]*\).*/\1/p' "$scratch/overrides" | sort -u \
    | comm -23 - <(printf '%s\n' initial-upload-closes-no-bugs spelling-error-in-binary) | tr '\n' ' ')
[ -z "$unexpected" ] || fail "lintian tags overridden beyond the two known ones: $unexpected"

finish
