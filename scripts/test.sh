#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite.
#   --sanitize   the same suite, built with AddressSanitizer and
#                UndefinedBehaviorSanitizer into build-sanitize/; any report fails it
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
need_packages "${build_packages[@]}" xvfb xdotool x11-utils x11-xserver-utils imagemagick desktop-file-utils appstream dpkg-dev file \
    qt6-wayland weston qt6-gtk-platformtheme xsettingsd fonts-cantarell qt6ct strace dbus-daemon dbus-bin at-spi2-core python3-pyatspi python3-dbus orca \
    man-db git build-essential debhelper lintian diffoscope-minimal

if [ "${1:-}" = "--sanitize" ]; then
    dir="$top/build-sanitize"
    build_tree "$dir" -DVELMORA_SANITIZE=ON -DVELMORA_BUILD_BENCHMARKS=ON
    # Whole stacks for every allocation: Qt's libraries keep no frame pointers,
    # and a suppression of a leak of Qt's own can only match a whole stack.
    export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1:fast_unwind_on_malloc=0"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    export LSAN_OPTIONS="suppressions=$top/scripts/lsan.supp:print_suppressions=0"
else
    dir="$top/build"
    # The benchmarks are built so that they keep compiling; running them is bench/run.sh's job.
    build_tree "$dir" -DVELMORA_BUILD_BENCHMARKS=ON
fi
cd "$dir"
ctest --output-on-failure -j "$(nproc)"
