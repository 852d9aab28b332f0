# Sourced by the packaging cases. build.sh makes two packages of the committed
# HEAD in WORK_DIR; the other cases judge them. They share:
#   $work             WORK_DIR, which build.sh empties and fills
#   $first, $second   the folders that hold each build's source tree and results
#   skip REASON       ends the case as skipped (ctest's SKIP_RETURN_CODE)
set -euo pipefail

work=${1:?usage: $0 WORK_DIR ...}
first=$work/first
second=$work/second-build

skip_code=77
skip() {
    echo "SKIPPED: $*"
    exit "$skip_code"
}

source "$(dirname "${BASH_SOURCE[0]}")/../desktop/checks.sh"

# The cases after the build skip when it did, for the same reason.
after_build() {
    [ ! -f "$work/skipped" ] || skip "$(cat "$work/skipped")"
    [ -f "$work/built" ] || { echo "no packages in $work: the package_build case failed or has not run" >&2; exit 1; }
}

# The binary packages of one build, by file name.
debs_of() {
    find "$1" -maxdepth 1 -name '*.deb' -printf '%f\n' | sort
}

# The version the first build's debian/changelog gives, such as 1.0-1.
debian_version() {
    dpkg-parsechangelog -l "$first/velmora-1.0/debian/changelog" -S Version
}
