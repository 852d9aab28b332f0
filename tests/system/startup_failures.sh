#!/usr/bin/env bash
# A fatal message from the toolkit after its application object exists, while
# the windows are made and before the main window is shown, still ends in one
# line that names it, and exit status 1: no abort, no core dump, and no claim
# that the display is missing when it is there. A warning before it passes on
# as Qt gives it.
# Usage: startup_failures.sh STARTUP_FATAL_PROGRAM
set -euo pipefail
program=${1:?usage: $0 STARTUP_FATAL_PROGRAM}
source "$(dirname "${BASH_SOURCE[0]}")/xserver.sh"
start_xserver

status=0
# A session's runtime folder, without which Qt says it has none.
mkdir -m 700 "$scratch/runtime"
(ulimit -c 0; exec env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$scratch/runtime" "$program") \
    >"$scratch/out" 2>"$scratch/err" </dev/null || status=$?
[ "$status" -eq 1 ] || fail "exit status $status, not 1"
[ ! -s "$scratch/out" ] || fail "wrote to stdout: $(cat "$scratch/out")"
[ "$(wc -l <"$scratch/err")" -eq 2 ] || fail "$(wc -l <"$scratch/err") lines on stderr, not the warning and one"
[ "$(head -n 1 "$scratch/err")" = 'velmora-test: a warning before it' ] || fail "the warning did not pass on as it was"
[ "$(tail -n 1 "$scratch/err")" = 'velmora: cannot start: Cannot create window: no screens available' ] \
    || fail "the last line does not name what failed"
if [ "$failures" -ne 0 ]; then
    echo "--- stderr:" >&2
    cat "$scratch/err" >&2
fi
finish
