#!/usr/bin/env bash
# Draws the pictures of the about box (ImageMagick). The PNG files are kept in
# the repository; run this only to change them.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
C=(convert -background none)

# Close: a red disc with a white cross.
"${C[@]}" -size 64x64 xc:none -fill '#d9342b' -stroke '#8c1c16' -strokewidth 2 -draw "circle 32,32 32,4" \
  -stroke white -strokewidth 7 -draw "line 20,20 44,44" -draw "line 44,20 20,44" close.png

# The about box's window icon: 18 frames of a turning comb of light.
for i in $(seq 0 17); do
  angle=$((i * 20))
  "${C[@]}" -size 32x32 xc:none -fill '#2e8b57' -stroke '#14452b' -strokewidth 1 -draw "circle 16,16 16,2" \
    -stroke '#ffe066' -strokewidth 4 -draw "translate 16,16 rotate $angle line 0,0 0,-12" \
    -fill white -stroke none -draw "circle 16,16 16,13" "$(printf 'icon%02d.png' "$i")"
done
