#!/usr/bin/env bash
# What each part of the game's layer buys at start-up, weighed on the plain-Qt
# yardstick (bench/plainwindows.cpp): the yardstick with all of the layer's
# parts switched on ("layered"), against the same with one part taken away.
# Prints instructions to the first frame (callgrind, offscreen), then paired
# wall-clock runs and memory offscreen and, when Xvfb is here, on an X server
# of its own. One command: bench/parts.sh <build dir> [rounds, default 30]
set -euo pipefail
build=${1:?usage: $0 <build dir> [rounds]}
rounds=${2:-30}
bin=$(cd "$build/bench" && pwd)
plain=$bin/bench_plain_windows

# The layer's parts, as the yardstick's switches name them; "help-deferred" weighs
# a deferral of the help text that the game does not make.
layered="--cached-discs --painted-labels --icon-pixels --defer-arrow"
without() { local all=" $layered "; echo "${all/ $1 / }" | xargs; }
variants=(
    "layered|$layered"
    "plain|"
    "no-disc-cache|$(without --cached-discs)"
    "shape-widgets|$layered --shape-widgets"
    "label-widgets|$(without --painted-labels)"
    "help-deferred|$layered --defer-help-text"
    "icon-from-png|$(without --icon-pixels)"
    "arrow-at-start|$(without --defer-arrow)"
)

echo "== $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) CPUs, load $(cut -d' ' -f1-3 /proc/loadavg)"
for variant in "${variants[@]}"; do
    echo "  ${variant%%|*}: bench_plain_windows ${variant#*|}"
done

export QT_QPA_PLATFORM=offscreen
# The same bus setting for every program, and no bus autolaunched for any (as bench_startup does).
[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || export DBUS_SESSION_BUS_ADDRESS=disabled:
if command -v valgrind >/dev/null; then
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
    # Instructions of the whole process, which ends at its first frame.
    instructions() {
        valgrind --tool=callgrind --callgrind-out-file="$scratch/out" "$@" >/dev/null 2>&1
        sed -n 's/^\(summary\|totals\): *\([0-9]*\).*/\2/p' "$scratch/out" | head -n 1
    }
    echo
    echo "instructions to the first frame (callgrind, offscreen), millions"
    bare=$(instructions "$bin/bench_bare_window")
    read -ra words <<<"$layered"
    base=$(instructions "$plain" "${words[@]}")
    printf '  %-16s %8.1f\n' "bare window" "$(echo "$bare / 1000000" | bc -l)"
    printf '  %-16s %8.1f\n' "velmora" "$(echo "$(instructions "$bin/bench_startup_velmora") / 1000000" | bc -l)"
    for variant in "${variants[@]}"; do
        name=${variant%%|*}
        read -ra words <<<"${variant#*|}"
        if [ "$name" = layered ]; then
            count=$base
        else
            count=$(instructions "$plain" "${words[@]}")
        fi
        printf '  %-16s %8.1f  %+6.1f against layered (%+5.1f %% of the bare window)\n' "$name" \
            "$(echo "$count / 1000000" | bc -l)" "$(echo "($count - $base) / 1000000" | bc -l)" \
            "$(echo "($count - $base) * 100 / $bare" | bc -l)"
    done
fi

programs=()
for variant in "${variants[@]}"; do
    programs+=("${variant%%|*}=$plain ${variant#*|}")
done
paired() { "$bin/bench_startup" "$rounds" "${programs[@]}"; }
echo
paired
if command -v Xvfb >/dev/null; then
    # shellcheck source=scripts/xvfb.sh
    source "$(dirname "${BASH_SOURCE[0]}")/../scripts/xvfb.sh"
    trap 'xvfb_stop; rm -rf "${scratch:-}"' EXIT
    xvfb_start 1920x1080x24
    echo
    (unset QT_QPA_PLATFORM; paired)
fi
