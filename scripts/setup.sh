# Sourced by play.sh and test.sh: installs the Debian packages the build needs
# where they are missing, then configures and builds into build/.
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

need_packages() {
    local missing=()
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" apt-get update -q
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

build_packages=(g++ make cmake qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev fonts-dejavu-core)

# Make reports every target it finds up to date; on a later start that is a
# page of lines that say nothing. What it builds, and every error, still shows.
quiet_build() {
    cmake --build "$@" | { grep --line-buffered -v -e '^\[ *[0-9]*%\] Built target ' || true; }
}

# Configures and builds everything into a build tree; further arguments go to the configure step.
build_tree() {
    local dir=$1; shift
    cmake -S "$top" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    quiet_build "$dir" -j "$(nproc)"
}

# Configures and builds only the game.
build_game() {
    local dir=$1
    cmake -S "$top" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    quiet_build "$dir" --target velmora -j "$(nproc)"
}
