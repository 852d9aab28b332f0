#!/usr/bin/env bash
# The velmora package installs with apt, the installed /usr/games/velmora
# opens its window on an X server of this case's own, and the package purges
# without leaving a file behind. Needs root or sudo without a password, and a
# system where velmora is not installed already.
# Usage: install.sh WORK_DIR
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
after_build
version=$(debian_version)

sudo=()
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null \
        || skip "installing a package needs root or sudo without a password; run as root to check it"
    sudo=(sudo -n)
fi
if dpkg-query -W -f='${Status}' velmora 2>/dev/null | grep -q 'installed'; then
    skip "velmora is installed on this system already; this case leaves it alone"
fi
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null 2>&1 || { echo "$tool is missing (packages xvfb, xdotool)" >&2; exit 1; }
done

deb=$first/velmora_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { echo "no $deb" >&2; exit 1; }

# Another apt may hold the lock for a while.
apt_get() {
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -y -q -o DPkg::Lock::Timeout=600 "$@"
}

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xvfb.sh"

installed=
game_pid=
cleanup() {
    [ -z "$game_pid" ] || kill "$game_pid" 2>/dev/null || true
    xvfb_stop
    [ -z "$installed" ] || apt_get purge velmora >/dev/null 2>&1 || true
    rm -rf "$scratch"
}
trap cleanup EXIT

installed=yes
if ! apt_get install --no-install-recommends "$deb" >"$scratch/install.log" 2>&1; then
    cat "$scratch/install.log" >&2
    fail "apt-get install $deb failed"
    finish
fi
dpkg-query -L velmora >"$scratch/files"
grep -qx /usr/games/velmora "$scratch/files" || fail "dpkg does not list /usr/games/velmora"
[ -x /usr/games/velmora ] || fail "/usr/games/velmora is not an installed program"

if ! xvfb_start 1600x1000x24 "$scratch/xvfb.log"; then
    cat "$scratch/xvfb.log" >&2
    fail "Xvfb did not start"
elif [ -x /usr/games/velmora ]; then
    env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM /usr/games/velmora >"$scratch/game.log" 2>&1 </dev/null &
    game_pid=$!
    window=$(timeout 30 xdotool search --sync --name '^Velmora$' 2>/dev/null | head -n 1) || true
    if [ -z "$window" ]; then
        fail "the installed program opened no window named Velmora"
        cat "$scratch/game.log" >&2
    fi
    kill -0 "$game_pid" 2>/dev/null || fail "the installed program ended on its own"
    kill "$game_pid" 2>/dev/null || true
    wait "$game_pid" 2>/dev/null || true
    game_pid=
fi
xvfb_stop

if ! apt_get purge velmora >"$scratch/purge.log" 2>&1; then
    cat "$scratch/purge.log" >&2
    fail "apt-get purge velmora failed"
fi
installed=
status=$(dpkg-query -W -f='${db:Status-Abbrev}' velmora 2>/dev/null || true)
[ -z "$status" ] || [ "${status:0:2}" = "un" ] || [ "${status:0:2}" = "pn" ] \
    || fail "after the purge dpkg still knows velmora as '$status'"
while read -r path; do
    [ -d "$path" ] && continue
    [ ! -e "$path" ] || fail "$path stays after the purge"
done <"$scratch/files"
[ ! -e /usr/share/doc/velmora ] || fail "/usr/share/doc/velmora stays after the purge"

finish
