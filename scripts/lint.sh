#!/usr/bin/env bash
# The code's habits: the format check (.clang-format) and clang-tidy
# (.clang-tidy) on every source file. Any finding fails it.
# Usage: scripts/lint.sh [BUILD_DIR]   (default build/, configured and built here:
# clang-tidy reads its compile commands, and the tests include generated moc files)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
need_packages "${build_packages[@]}" clang-format clang-tidy

dir=$(realpath -m "${1:-$top/build}")
build_tree "$dir" -DVELMORA_BUILD_BENCHMARKS=ON -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null

cd "$top"
mapfile -t sources < <(find ui game commands app tests bench -name '*.cpp' -o -name '*.h' | sort)
mapfile -t units < <(printf '%s\n' "${sources[@]}" | grep '\.cpp$')
status=0

echo "clang-format: ${#sources[@]} files"
clang-format --dry-run --Werror "${sources[@]}" || status=1

# Headers are checked through the files that include them (HeaderFilterRegex).
echo "clang-tidy: ${#units[@]} files"
printf '%s\0' "${units[@]}" |
    xargs -0 -n 1 -P "$(nproc)" clang-tidy -p "$dir" --quiet 2> >(grep -v -e '^[0-9]* warnings\? generated\.$' >&2) ||
    status=1

[ "$status" -eq 0 ] && echo "no findings"
exit "$status"
