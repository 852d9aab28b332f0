#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game.
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
need_packages "${build_packages[@]}"
build_tree "$top/build"
exec "$top/build/app/velmora"
