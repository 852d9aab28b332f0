#!/usr/bin/env bash
# What CI checks, in one list for the machine (.ci/run) and for a fresh root
# of each Debian release (scripts/release-root.sh runs it there by default):
# the README's test command, the same suite under the sanitizers, then the
# format check and clang-tidy. Stops at the first step that fails.
#   --desktop-like   first installs what a desktop machine usually has and a
#                    bare one lacks: its usual fonts (so that fontconfig's
#                    sans-serif is Noto Sans), GTK's Qt theme plug-in and qt6ct
set -euo pipefail
cd "$(dirname "$0")/.."

step() {
    local start=$SECONDS status=0
    echo "== $*"
    "$@" || status=$?
    echo "== $* took $(((SECONDS - start) / 60)) min $(((SECONDS - start) % 60)) s, status $status"
    return "$status"
}

if [ "${1:-}" = --desktop-like ]; then
    (source scripts/setup.sh && need_packages fonts-noto-core fonts-noto-mono qt6ct qt6-gtk-platformtheme)
fi
step ./scripts/test.sh
step ./scripts/test.sh --sanitize
step ./scripts/lint.sh
