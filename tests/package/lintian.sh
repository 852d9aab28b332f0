#!/usr/bin/env bash
# lintian on the first build's .changes: no error, no warning, and none of the
# hardening notes or the notes this packaging once had.
# Usage: lintian.sh WORK_DIR
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
after_build

changes=$(find "$first" -maxdepth 1 -name '*.changes' | head -n 1)
[ -n "$changes" ] || { echo "no .changes in $first" >&2; exit 1; }

status=0
lintian --info --display-experimental --fail-on error,warning --tag-display-limit 0 --show-overrides "$changes" \
    >"$scratch/out" 2>&1 || status=$?
cat "$scratch/out"
[ "$status" -eq 0 ] || fail "lintian exits with status $status"
grep -E '^[EW]: ' "$scratch/out" >/dev/null && fail "lintian reports errors or warnings"
grep -E '^[A-Z]: .*hardening-' "$scratch/out" >/dev/null && fail "lintian has hardening notes"
grep -E '^[A-Z]: .*(binary-has-unneeded-section|no-copyright-file|no-changelog|bogus-mail-host|package-section-games-but-contains-no-game|no-manual-page|extended-description-line-too-long)' \
    "$scratch/out" >/dev/null && fail "lintian has notes this package must not have"

finish
