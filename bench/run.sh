#!/usr/bin/env bash
# Runs every benchmark and prints the figures: all of them on the offscreen
# platform, and start-up once more on an X server of its own when Xvfb is here.
# Usage: bench/run.sh <build dir> [clock seconds, default 60] [CPU seconds per phase, default 35]
# The CPU phases last 35 s so that Qt's pixmap cache flush, 30 s after the
# last drawing, falls inside them.
set -euo pipefail
build=${1:?usage: $0 <build dir> [clock seconds] [CPU seconds per phase]}
clock_seconds=${2:-60}
cpu_seconds=${3:-35}
bin=$build/bench

# The platform's notes on what it cannot do are not figures.
quiet() {
    "$@" 2>&1 | { grep -v -e '^This plugin does not support' -e '^QStandardPaths: ' || true; }
}
startup() {
    "$bin/bench_startup" 30 velmora="$bin/bench_startup_velmora" bare="$bin/bench_bare_window" \
        plain="$bin/bench_plain_windows"
}

echo "== $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) CPUs, load $(cut -d' ' -f1-3 /proc/loadavg)"
echo

# Offscreen: no display server's timing in the figures, and the same every run.
export QT_QPA_PLATFORM=offscreen
startup
echo
quiet "$bin/bench_turn" 2000
echo
quiet "$bin/bench_cpu" "$cpu_seconds"
echo
quiet "$bin/bench_clock" "$clock_seconds"

# On X the connection and the window's properties cost their share too.
if command -v Xvfb >/dev/null; then
    source "$(dirname "${BASH_SOURCE[0]}")/../scripts/xvfb.sh"
    trap xvfb_stop EXIT
    xvfb_start 1920x1080x24
    echo
    (unset QT_QPA_PLATFORM; startup)
fi
