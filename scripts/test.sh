#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite.
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
need_packages "${build_packages[@]}" xvfb xdotool x11-utils imagemagick desktop-file-utils appstream dpkg-dev file
build_tree "$top/build"
cd "$top/build"
ctest --output-on-failure -j "$(nproc)"
