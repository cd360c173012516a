#!/usr/bin/env bash
# Renders the icon's PNG sizes from korvel.svg (needs rsvg-convert, librsvg2-bin).
# The PNGs are kept in the tree, so building needs no SVG renderer.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/icons"
for size in 16 24 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" korvel.svg -o "korvel-$size.png"
done
