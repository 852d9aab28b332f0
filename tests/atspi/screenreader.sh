#!/usr/bin/env bash
# The game as a screen reader meets it: AT-SPI in a D-Bus session of the
# test's own, on a private X server, with the program as it ships.
# Usage: screenreader.sh <path to velmora>
set -euo pipefail
velmora=${1:?usage: $0 <path to velmora>}
source "$(dirname "${BASH_SOURCE[0]}")/../xreal/xserver.sh"
for tool in dbus-run-session /usr/libexec/at-spi-bus-launcher; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/test.sh installs it)"
done
# Debian's pyatspi is built for the system's Python, whatever python3 comes first.
python=/usr/bin/python3
"$python" -c 'import pyatspi, dbus' || fail "pyatspi is missing (scripts/test.sh installs python3-pyatspi)"

start_xserver 1920x1080
# Whatever the session's services keep (dconf's settings) stays in the scratch folder.
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
mkdir -p "$HOME"
# The session bus ends with dbus-run-session; the accessibility bus it starts goes with it.
dbus-run-session -- "$python" "$(dirname "${BASH_SOURCE[0]}")/screenreader.py" "$velmora" "$work"
