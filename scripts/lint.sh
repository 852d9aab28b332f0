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
folders=()
for folder in ui game commands app platform tests bench; do
    [ -d "$folder" ] && folders+=("$folder")
done
mapfile -t sources < <(find "${folders[@]}" -name '*.cpp' -o -name '*.h' | sort)
mapfile -t units < <(printf '%s\n' "${sources[@]}" | grep '\.cpp$')
status=0

# clang-format 16 and later keep a line break after an attribute as it was
# written, where 14 joins the attribute to what follows. 14 has no key for
# that and refuses a .clang-format that names one, so the later releases are
# given it here.
style=file
joined='{BasedOnStyle: InheritParentConfig, BreakAfterAttributes: Never}'
clang-format --style="$joined" --dump-config "${sources[0]}" >/dev/null 2>&1 && style=$joined

echo "clang-format: ${#sources[@]} files"
clang-format --style="$style" --dry-run --Werror "${sources[@]}" || status=1

# Headers are checked through the files that include them (HeaderFilterRegex).
echo "clang-tidy: ${#units[@]} files"
printf '%s\0' "${units[@]}" |
    xargs -0 -n 1 -P "$(nproc)" clang-tidy -p "$dir" --quiet 2> >(grep -v -e '^[0-9]* warnings\? generated\.$' >&2) ||
    status=1

[ "$status" -eq 0 ] && echo "no findings"
exit "$status"
