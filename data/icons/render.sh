#!/usr/bin/env bash
# Regenerates the committed icon PNGs (and the scalable copy) from the SVG drawings.
# Needs rsvg-convert, which Debian ships in the librsvg2-bin package:
#   apt-get install librsvg2-bin
# Run it from anywhere after editing an SVG, look at the results, and commit them:
# the build installs the PNGs as they are and never renders anything itself.
set -euo pipefail

cd "$(dirname "$0")"
app_id=org.velmora.Velmora

if ! command -v rsvg-convert >/dev/null 2>&1; then
    echo "render.sh: rsvg-convert not found (apt-get install librsvg2-bin)" >&2
    exit 1
fi

# 16, 32 and 48 px have drawings of their own, laid on their pixel grid;
# the large drawing's coordinates are multiples of 4, so 64 px and up stay sharp.
source_for() {
    case "$1" in
        16|32|48) echo "src/$app_id-$1.svg" ;;
        *)        echo "$app_id.svg" ;;
    esac
}

for size in 16 32 48 64 128 256; do
    out="hicolor/${size}x${size}/apps/$app_id.png"
    mkdir -p "$(dirname "$out")"
    rsvg-convert --width="$size" --height="$size" --format=png \
        --output="$out" "$(source_for "$size")"
    echo "$out"
done

mkdir -p hicolor/scalable/apps
cp "$app_id.svg" "hicolor/scalable/apps/$app_id.svg"
echo "hicolor/scalable/apps/$app_id.svg"
