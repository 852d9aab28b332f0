#!/usr/bin/env bash
# Start-up alone, the figures of the README's table and paragraph in one
# command: the game against the bare window and the plain-Qt yardstick, a few
# times over, offscreen and on an X server of its own, then what each part of
# the layer buys (bench/parts.sh).
# Usage: bench/startup.sh <build dir> [repeats, default 3] [rounds, default 30]
set -euo pipefail
build=${1:?usage: $0 <build dir> [repeats] [rounds]}
repeats=${2:-3}
rounds=${3:-30}
bin=$(cd "$build/bench" && pwd)
here=$(dirname "${BASH_SOURCE[0]}")

startup() {
    local _
    for _ in $(seq "$repeats"); do
        "$bin/bench_startup" "$rounds" velmora="$bin/bench_startup_velmora" bare="$bin/bench_bare_window" \
            plain="$bin/bench_plain_windows"
        echo
    done
}

echo "== $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) CPUs, load $(cut -d' ' -f1-3 /proc/loadavg)"
echo
QT_QPA_PLATFORM=offscreen startup
if command -v Xvfb >/dev/null; then
    # shellcheck source=scripts/xvfb.sh
    source "$here/../scripts/xvfb.sh"
    xvfb_start 1920x1080x24
    (unset QT_QPA_PLATFORM; startup) || status=$?
    xvfb_stop
    [ "${status:-0}" -eq 0 ] || exit "$status"
fi
"$here/parts.sh" "$build" "$rounds"
