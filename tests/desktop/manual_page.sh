#!/usr/bin/env bash
# The manual page renders with no warning from man and groff, and its name line
# is the one whatis and apropos index.
# Usage: manual_page.sh PAGE
set -euo pipefail
page=${1:?usage: $0 PAGE}
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

status=0
LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" \
    >"$scratch/out" 2>"$scratch/err" || status=$?
[ "$status" -eq 0 ] || fail "man exits with status $status"
if [ -s "$scratch/err" ]; then
    cat "$scratch/err" >&2
    fail "man or groff warns"
fi
[ -s "$scratch/out" ] || fail "man rendered nothing"

# lexgrog is what mandb runs to fill the whatis index.
whatis=$(lexgrog "$page" 2>&1) || fail "lexgrog finds no NAME section: $whatis"
grep -q 'velmora - ' <<<"$whatis" || fail "the NAME line does not name velmora: $whatis"

finish
