#!/usr/bin/env bash
# The two builds, in differently named folders, with different file times,
# time zones, locales, umasks and job counts, one with its tests and one
# without, give the same binary packages, byte for byte. Where they differ,
# diffoscope says how.
# Usage: reproducible.sh WORK_DIR
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
after_build

names_first=$(debs_of "$first")
names_second=$(debs_of "$second")
[ "$names_first" = "$names_second" ] \
    || fail "the builds made different packages: $(tr '\n' ' ' <<<"$names_first")against $(tr '\n' ' ' <<<"$names_second")"

for name in $names_first; do
    [ -f "$second/$name" ] || continue
    if cmp -s "$first/$name" "$second/$name"; then
        echo "same bytes: $name"
        continue
    fi
    fail "$name differs between the two builds"
    if command -v diffoscope >/dev/null 2>&1; then
        diffoscope --text - "$first/$name" "$second/$name" | head -n 400 >&2 || true
    else
        echo "(diffoscope is not installed: apt-get install diffoscope-minimal to see why)" >&2
    fi
done

finish
