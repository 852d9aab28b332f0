#!/usr/bin/env bash
# Runs CI's steps (scripts/ci-steps.sh) as a new user would, in a fresh
# minimal root of a Debian release: bash, apt, git and sudo only, so that the
# command must install everything else itself.
# Usage: scripts/release-root.sh [--build-only] RELEASE [SOURCE_TREE] [-- COMMAND...]
#   RELEASE       bookworm (12), trixie (13), sid or unstable
#   SOURCE_TREE   a git checkout (default: this one); its committed HEAD is
#                 cloned into the root, as a fresh clone would be
#   COMMAND       run in the clone inside the root (default ./scripts/ci-steps.sh:
#                 the tests, the sanitized tests, the format check and clang-tidy)
#   --build-only  only make (or refresh) the release's root tarball
# The root is made once with debootstrap from the mirror in this machine's own
# apt sources and kept as $VELMORA_CI_CACHE/RELEASE.tar (default
# /var/cache/velmora-ci); it is made again when missing or older than
# $VELMORA_ROOT_MAX_AGE days (default 7). Each run unpacks it into a scratch
# folder that is unmounted and removed on exit. Exits with COMMAND's status.
# Needs root (uses sudo otherwise).
set -euo pipefail

build_only=false
if [ "${1:-}" = "--build-only" ]; then
    build_only=true
    shift
fi
release=${1:?usage: $0 [--build-only] RELEASE [SOURCE_TREE] [-- COMMAND...]}
shift
case "$release" in
    12) release=bookworm ;;
    13) release=trixie ;;
    unstable) release=sid ;;
esac
case "$release" in
    bookworm | trixie | sid) ;;
    *)
        echo "release-root.sh: unknown release '$release' (bookworm, trixie, sid or unstable)" >&2
        exit 2
        ;;
esac
source_tree=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
if [ $# -gt 0 ] && [ "$1" != "--" ]; then
    source_tree=$(cd "$1" && pwd)
    shift
fi
[ "${1:-}" = "--" ] && shift
command=("$@")
[ ${#command[@]} -eq 0 ] && command=(./scripts/ci-steps.sh)

if [ "$(id -u)" -ne 0 ]; then
    again=("$release" "$source_tree" -- "${command[@]}")
    $build_only && again=(--build-only "${again[@]}")
    exec sudo --preserve-env=CI,VELMORA_CI_CACHE,VELMORA_ROOT_MAX_AGE,TMPDIR \
        "$(realpath "${BASH_SOURCE[0]}")" "${again[@]}"
fi

cache=${VELMORA_CI_CACHE:-/var/cache/velmora-ci}
max_age=${VELMORA_ROOT_MAX_AGE:-7}
tarball="$cache/$release.tar"

say() { echo "release-root.sh ($release): $*" >&2; }

# The first URI of the machine's Debian archive: a deb source of the main
# component for a release itself, not its -security, -updates or -backports.
host_mirror() { # APT_CONFIG_DIR
    local apt_dir=$1
    local files=()
    shopt -s nullglob
    files=("$apt_dir"/sources.list.d/*.sources)
    if [ ${#files[@]} -gt 0 ]; then
        awk 'BEGIN { RS = ""; FS = "\n" }
        {
            types = uris = suites = comps = ""; enabled = "yes"
            for (i = 1; i <= NF; i++) {
                line = $i
                if (line ~ /^[ \t]*#/) continue
                key = tolower(line); sub(/:.*/, "", key)
                value = line; sub(/^[^:]*:[ \t]*/, "", value)
                if (key == "types") types = value
                else if (key == "uris") uris = value
                else if (key == "suites") suites = value
                else if (key == "components") comps = value
                else if (key == "enabled") enabled = tolower(value)
            }
            if (enabled == "no" || (" " types " ") !~ / deb / || (" " comps " ") !~ / main /) next
            n = split(suites, s, /[ \t]+/)
            for (j = 1; j <= n; j++)
                if (s[j] != "" && s[j] !~ /[-\/]/) { split(uris, u, /[ \t]+/); print u[1]; exit }
        }' "${files[@]}" | head -n 1
    fi
    files=("$apt_dir"/sources.list "$apt_dir"/sources.list.d/*.list)
    shopt -u nullglob
    for f in "${files[@]}"; do
        [ -f "$f" ] || continue
        awk '$1 == "deb" {
            i = 2
            if ($i ~ /^\[/) { while (i <= NF && $i !~ /\]$/) i++; i++ }
            uri = $i; suite = $(i + 1)
            for (j = i + 2; j <= NF; j++)
                if ($j == "main" && suite !~ /[-\/]/) { print uri; exit }
        }' "$f"
    done
}

# Makes the release's root with debootstrap and stores it as the tarball,
# written under a temporary name and moved into place, so that a reader sees
# the old tarball or the new one, never half of one.
build_root() {
    local mirror work
    mirror=$(host_mirror /etc/apt | head -n 1)
    if [ -z "$mirror" ]; then
        say "no Debian archive found in /etc/apt/sources.list or /etc/apt/sources.list.d/"
        return 1
    fi
    if ! command -v debootstrap >/dev/null 2>&1; then
        apt-get -q update
        env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 install -y -q --no-install-recommends debootstrap
    fi
    work=$(mktemp -d "$cache/.build-$release.XXXXXX")
    say "making the root from $mirror"
    # debootstrap checks the Release file's signature but not its
    # Valid-Until, so an unstable mirror past that date is accepted here.
    if ! debootstrap --variant=minbase --include=git,sudo "$release" "$work/root" "$mirror" >"$work/debootstrap.log" 2>&1; then
        tail -n 20 "$work/debootstrap.log" >&2
        [ -f "$work/root/debootstrap/debootstrap.log" ] && tail -n 20 "$work/root/debootstrap/debootstrap.log" >&2
        rm -rf --one-file-system "$work"
        return 1
    fi
    # Unstable's Release file may be past its Valid-Until date.
    printf 'Acquire::Check-Valid-Until "false";\n' >"$work/root/etc/apt/apt.conf.d/99velmora-ci"
    # Packages installed in the root start no services (a dbus system bus,
    # for one) that would outlive the run.
    printf '#!/bin/sh\nexit 101\n' >"$work/root/usr/sbin/policy-rc.d"
    chmod 755 "$work/root/usr/sbin/policy-rc.d"
    if ! { chroot "$work/root" apt-get clean &&
        tar --numeric-owner --xattrs --xattrs-include='*' -C "$work/root" -cf "$work/root.tar" . &&
        mv -f "$work/root.tar" "$tarball"; }; then
        rm -rf --one-file-system "$work"
        return 1
    fi
    rm -rf --one-file-system "$work"
    say "stored $tarball ($(du -h "$tarball" | cut -f1))"
}

mkdir -p "$cache"
exec 9>"$cache/$release.lock"
flock 9 # one run makes the tarball; the others wait for it
if [ ! -f "$tarball" ]; then
    build_root
elif [ -n "$(find "$tarball" -mmin +"$((max_age * 24 * 60))")" ]; then
    say "the root is older than $max_age days: making it again"
    build_root || say "making it failed; using the old one"
fi
flock -u 9
$build_only && exit 0

scratch=$(realpath "$(mktemp -d "${TMPDIR:-/var/tmp}/velmora-root-$release.XXXXXX")")
mounted=()

# Ends what the command left running inside the root, unmounts what was
# mounted and removes the scratch folder; refuses to remove it while anything
# is still mounted there, so that nothing of the machine's /dev goes with it.
cleanup() {
    local status=$? pid i left stray=()
    for pid in /proc/[0-9]*; do
        [ "$(readlink "$pid/root" 2>/dev/null)" = "$scratch" ] && stray+=("${pid#/proc/}")
    done
    if [ ${#stray[@]} -gt 0 ]; then
        say "ending what was left running in the root: $(ps -o pid=,comm= "${stray[@]}" | xargs)"
        kill -9 "${stray[@]}" 2>/dev/null || true
        sleep 1
    fi
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}" || true
    done
    left=$(awk -v s="$scratch/" 'index($5 "/", s) == 1 { print $5 }' /proc/self/mountinfo)
    if [ -n "$left" ]; then
        say "still mounted, $scratch is left in place: $left"
    else
        rm -rf --one-file-system "$scratch"
    fi
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

mount_in_root() { # TARGET MOUNT_ARGUMENTS...
    local target="$scratch/$1"
    shift
    mount "$@" "$target"
    mounted+=("$target")
    mount --make-private "$target"
}

tar --numeric-owner --xattrs --xattrs-include='*' -xpf "$tarball" -C "$scratch"
cp -L /etc/resolv.conf "$scratch/etc/resolv.conf"
# A clone, not an export: the package tests build from the git checkout.
git clone -q --no-hardlinks --no-checkout "$source_tree" "$scratch/root/velmora"
git -C "$scratch/root/velmora" checkout -q --detach "$(git -C "$source_tree" rev-parse HEAD)"
say "testing $(git -C "$source_tree" log -1 --format='%h %s')"

mount_in_root proc -t proc proc
mount_in_root sys -t sysfs -o ro sysfs
mount_in_root dev --bind /dev
mount_in_root dev/pts --bind /dev/pts
mount_in_root dev/shm -t tmpfs -o mode=1777,nosuid,nodev tmpfs

# C.UTF-8 is the one UTF-8 locale a minimal root has; a Debian machine sets
# LANG for its users' sessions (/etc/default/locale), which chroot does not read.
# In the background, so that a signal to this script ends the run at once
# (bash runs a trap only after the foreground command is done).
status=0
chroot "$scratch" /usr/bin/env -i HOME=/root USER=root LOGNAME=root SHELL=/bin/bash \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
    TERM="${TERM:-dumb}" ${CI:+CI="$CI"} \
    /bin/bash -c 'cd /root/velmora && exec "$@"' release-root "${command[@]}" &
wait $! || status=$?
say "${command[*]} exited with status $status"
exit "$status"
