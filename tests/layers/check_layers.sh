#!/usr/bin/env bash
# The rooms as the build itself sees them. No object of game/ or commands/ was
# compiled with a Qt header (their dependency files say which headers each one
# read), and the game library needs no symbol that the commands library or the
# program library defines (their object files say so).
# Usage: check_layers.sh <build dir> <game library> <commands library> <program library>
set -euo pipefail

build=${1:?usage: $0 <build dir> <game library> <commands library> <program library>}
game_library=${2:?}
commands_library=${3:?}
program_library=${4:?}

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

for room in game commands; do
    objects=$(find "$build/$room" -name '*.cpp.o' | sort)
    [ -n "$objects" ] || fail "no objects of $room/ under $build/$room"
    for object in $objects; do
        depfile=$object.d
        if [ ! -s "$depfile" ]; then
            fail "$object has no dependency file"
            continue
        fi
        # Every dependency file names its own source, so an empty scan cannot pass.
        grep -q "$room/$(basename "$object" .o)" "$depfile" || fail "$depfile does not name its source"
        qt=$(tr ' \\' '\n\n' <"$depfile" | grep -E '/qt6/|/Qt[A-Z][A-Za-z]*/' | sort -u || true)
        [ -z "$qt" ] || fail "$room/$(basename "$object" .o) reads $(wc -l <<<"$qt") Qt headers, $(head -n 1 <<<"$qt") first"
    done
done

defined() { nm --defined-only --extern-only "$1" | awk 'NF == 3 { print $3 }' | sort -u; }
needed() { nm --undefined-only --extern-only "$1" | awk '{ print $NF }' | sort -u; }

needs=$(needed "$game_library")
[ -n "$needs" ] || fail "$game_library needs no symbol at all: not the game library?"
for library in "$commands_library" "$program_library"; do
    upward=$(comm -12 <(echo "$needs") <(defined "$library"))
    [ -z "$upward" ] || fail "the game library needs from $(basename "$library"): $(c++filt <<<"$upward" | tr '\n' ' ')"
done

[ "$failures" -eq 0 ] || exit 1
echo "game/ and commands/ read no Qt header; game/ needs nothing from commands/ or the program"
