# Sourced by the install and package cases: a temporary folder of the case's
# own under the build tree, removed when the case ends, and an install into it.
set -euo pipefail

build=${1:?usage: $0 BUILD_DIR ...}
[ -f "$build/cmake_install.cmake" ] || { echo "not a configured build tree: $build" >&2; exit 2; }

scratch_parent=$build
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

# Installs the build into $scratch/root as a package would lay it out, under /usr.
stage_install() {
    root=$scratch/root
    if ! DESTDIR=$root cmake --install "$build" --prefix /usr >"$scratch/install.log" 2>&1; then
        cat "$scratch/install.log" >&2
        echo "cmake --install failed" >&2
        exit 1
    fi
}
