#!/usr/bin/env bash
# make-icons.sh: the programs' icons in the desktop's usual sizes, cut from
# their own art: Wumpo's first standing picture (trekveld), the module's
# icon with its mask (flagora), four tiles of the board (rebus). Pixels are
# only ever repeated, never smoothed. Needs ImageMagick; the results are
# committed, so a build needs no art tools.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
out="$root/desktop/icons/hicolor"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sizes="16 32 48 64 128 256"

# Each source as a PNG with transparency at its own size.
convert "$root/assets/trekveld/hero.gif" -crop 16x16+1+1 +repage -transparent '#000000' "PNG32:$work/trekveld.png"
# A Windows icon is its picture beside its AND mask: a set mask bit shows the screen through.
convert "$root/assets/flagora/ICON.bmp" -crop 32x32+0+0 +repage \
  \( "$root/assets/flagora/ICON.bmp" -crop 32x32+32+0 +repage -colorspace gray -negate \) \
  -alpha off -compose CopyOpacity -composite "PNG32:$work/flagora.png"
convert "$root/desktop/icons/src/rebus.xpm" "PNG32:$work/rebus.png"

for program in rebus trekveld flagora; do
  for size in $sizes; do
    dir="$out/${size}x${size}/apps"
    mkdir -p "$dir"
    # Downscaling (the 32-pixel icon to 16) averages; every enlargement repeats pixels.
    base=$(identify -format '%w' "$work/$program.png")
    if ((size < base)); then filter=Box; else filter=Point; fi
    convert "$work/$program.png" -filter "$filter" -resize "${size}x${size}" -strip \
      "PNG32:$dir/org.savannacollection.$program.png"
  done
done
echo "make-icons: icons written under $out"
