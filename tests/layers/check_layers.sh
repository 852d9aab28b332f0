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

# The headers an object was compiled from: make keeps the compiler's
# dependency file beside the object, Ninja keeps it in its own log.
headers_of() {
    if [ -s "$1.d" ]; then
        tr ' \\' '\n\n' <"$1.d"
    elif [ -f "$build/build.ninja" ]; then
        ninja -C "$build" -t deps "${1#"$build"/}" | sed "s/^ *//"
    fi
}

for room in game commands; do
    objects=$(find "$build/$room" -name '*.cpp.o' | sort)
    [ -n "$objects" ] || fail "no objects of $room/ under $build/$room"
    for object in $objects; do
        source=$room/$(basename "$object" .o)
        headers=$(headers_of "$object")
        # Every list names the object's own source, so an empty one cannot pass.
        if ! grep -q "$source" <<<"$headers"; then
            fail "no dependency list of $source names it"
            continue
        fi
        qt=$(grep -E '/qt6/|/Qt[A-Z][A-Za-z]*/' <<<"$headers" | sort -u || true)
        [ -z "$qt" ] || fail "$source reads $(wc -l <<<"$qt") Qt headers, $(head -n 1 <<<"$qt") first"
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
