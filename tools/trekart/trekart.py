#!/usr/bin/python3
"""Builds trekveld's three pictures from assets/trekveld/.

Writes tiles.gif, hero.gif and frame.gif (GIF87a, one shared 256-colour
table), their 3x PNG previews, TILES.md, and trekveld/art/ArtData.{h,cpp}
holding the GIFs as byte arrays. Run from anywhere:

    /usr/bin/python3 tools/trekart/trekart.py
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import herosheet  # noqa: E402
import output  # noqa: E402
import screenframe  # noqa: E402
import tilesheet  # noqa: E402
from palette import Palette  # noqa: E402
from pixelgrid import GridFile  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
ASSETS = os.path.join(ROOT, "assets", "trekveld")


def main():
    palette = Palette(os.path.join(ASSETS, "palette.txt"))
    heroGrids = GridFile(os.path.join(ASSETS, "hero.txt"), palette)
    titleGrids = GridFile(os.path.join(ASSETS, "title.txt"), palette)
    pictures = [
        ("tiles", "kTileSheetGif", "tile sheet, 320 x 176",
         tilesheet.TileSheet(palette).build()),
        ("hero", "kHeroSheetGif", "hero sheet, 307 x 34, colour 0 transparent",
         herosheet.build(palette, heroGrids)),
        ("frame", "kScreenFrameGif", "screen frame, 320 x 200",
         screenframe.build(palette, titleGrids)),
    ]
    arrays = []
    for name, symbol, comment, image in pictures:
        data = output.gifBytes(image, palette)
        with open(os.path.join(ASSETS, name + ".gif"), "wb") as f:
            f.write(data)
        output.writePreview(image, palette, os.path.join(ASSETS, name + "_3x.png"))
        arrays.append((symbol, comment, data))
        print(f"{name}.gif: {image.width} x {image.height}, {len(data)} bytes")
    tilesheet.writeTileList(os.path.join(ASSETS, "TILES.md"))
    art = os.path.join(ROOT, "trekveld", "art")
    output.writeArtData(os.path.join(art, "ArtData.h"), os.path.join(art, "ArtData.cpp"), arrays)


if __name__ == "__main__":
    main()
