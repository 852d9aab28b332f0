#!/usr/bin/env bash
# What CI checks, in one list for the machine (.ci/run) and for a fresh root
# of each Debian release (scripts/release-root.sh runs it there by default):
# the README's test command, the same suite under the sanitizers, then the
# format check and clang-tidy. Stops at the first step that fails.
set -euo pipefail
cd "$(dirname "$0")/.."

step() {
    local start=$SECONDS status=0
    echo "== $*"
    "$@" || status=$?
    echo "== $* took $(((SECONDS - start) / 60)) min $(((SECONDS - start) % 60)) s, status $status"
    return "$status"
}

step ./scripts/test.sh
step ./scripts/test.sh --sanitize
step ./scripts/lint.sh
