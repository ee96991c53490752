#!/bin/sh
# Makes the card icons' PNG files (assets/UpdateCardIcons, assets/UpdateCardHeroIcon) from their
# SVG sources in assets/Art, written by scripts/make_card_icons.py. Run after changing the art:
#   make build && scripts/render-icons.sh
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
tool="$here/build/svg2png"
[ -x "$tool" ] || { echo "render-icons: build first (make build): $tool is missing" >&2; exit 1; }
python3 "$here/scripts/make_card_icons.py"
for folder in UpdateCardIcons UpdateCardHeroIcon; do
    mkdir -p "$here/assets/$folder"
    for svg in "$here/assets/Art/$folder"/*.svg; do
        "$tool" "$svg" "$here/assets/$folder/$(basename "$svg" .svg).png"
    done
done
