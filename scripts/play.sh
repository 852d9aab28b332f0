#!/usr/bin/env bash
# Installs what is missing, builds the game alone, and starts it.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
need_packages "${build_packages[@]}"
build_game "$top/build"
exec "$top/build/app/velmora"
