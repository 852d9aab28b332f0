#!/usr/bin/env bash
# What Orca itself says while a turn is played from the keyboard: Debian's
# orca, on a private X server and in a D-Bus session of the test's own, with
# its debug log as the speech log (no speech synthesiser is started).
# Usage: orcaspeech.sh <path to velmora>
set -euo pipefail
velmora=${1:?usage: $0 <path to velmora>}
source "$(dirname "${BASH_SOURCE[0]}")/../xreal/xserver.sh"
for tool in orca dbus-run-session /usr/libexec/at-spi-bus-launcher; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/test.sh installs it)"
done
python=/usr/bin/python3
"$python" -c 'import pyatspi' || fail "pyatspi is missing (scripts/test.sh installs python3-pyatspi)"
# Orca refuses to start beside another Orca of the same user, and the test
# does not stop the player's own.
if pgrep -u "$(id -u)" -x orca >/dev/null; then
    echo "SKIP: an Orca of this user is running"
    exit 77
fi

start_xserver 1920x1080
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" XDG_DATA_HOME="$work/data"
mkdir -p "$HOME"
# The speech log is Orca's own record of what it speaks: no synthesiser is
# needed, and speech-dispatcher is not spawned (its client starts this instead).
export SPEECHD_CMD=/bin/false
# Orca's messages in the words the test reads.
export LANG=C.UTF-8 LANGUAGE=C
dbus-run-session -- "$python" "$(dirname "${BASH_SOURCE[0]}")/orcaspeech.py" "$velmora" "$work"
