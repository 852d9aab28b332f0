# Sourced by the desktop and system cases: a scratch folder removed when the
# case ends, and checks that count their failures and report them all at the end.
# The caller sets $scratch_parent to put the scratch folder somewhere of its own.
set -euo pipefail

scratch=$(mktemp -d "${scratch_parent:-${TMPDIR:-/tmp}}/velmora-test.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
finish() {
    [ "$failures" -eq 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }
    echo "all checks passed"
}
