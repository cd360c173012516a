#!/usr/bin/env bash
# Draws the demo quest's portrait (quests/demo/portrait.png) with ImageMagick, and the
# same portrait under dust (portrait_dusty.png). Run it again to make them anew.
set -euo pipefail
out="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/quests/demo"
png=(-depth 8 -strip -define png:compression-level=9)

convert -size 148x188 xc:'#3a302a' \
  -fill '#1f2a3a' -draw 'ellipse 74,196 62,58 180,360' \
  -fill '#f4f1ea' -draw 'polygon 62,140 74,160 86,140' \
  -fill '#e3c3a0' -draw 'ellipse 74,86 27,34 0,360' \
  -fill '#f1efe9' -draw 'ellipse 74,112 24,22 0,180' \
  -fill '#f1efe9' -draw 'ellipse 74,104 16,5 0,360' \
  -fill '#cfcac0' -draw 'ellipse 74,58 29,15 180,360' \
  -draw 'ellipse 47,78 5,14 0,360' -draw 'ellipse 101,78 5,14 0,360' \
  -fill none -stroke '#3a2a1a' -strokewidth 2 \
  -draw 'circle 64,84 71,84' -draw 'circle 84,84 91,84' -draw 'line 71,84 77,84' \
  -stroke none -fill '#3a2a1a' -draw 'circle 64,84 66,84' -draw 'circle 84,84 86,84' \
  -fill '#8a6a2a' -draw 'rectangle 104,150 132,188' \
  -fill '#e8dcc0' -draw 'circle 118,162 127,162' \
  -stroke '#222222' -strokewidth 1 -draw 'line 118,162 118,155' -draw 'line 118,162 123,162' \
  -bordercolor '#c9a44a' -border 3 -bordercolor '#7a5a1e' -border 4 -bordercolor '#c9a44a' -border 1 \
  "${png[@]}" "$out/portrait.png"

convert "$out/portrait.png" -fill '#a89c88' -colorize 62% -seed 7 -attenuate 0.5 +noise Uniform \
  -blur 0x0.6 "${png[@]}" "$out/portrait_dusty.png"
