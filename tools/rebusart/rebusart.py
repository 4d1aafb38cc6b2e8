#!/usr/bin/python3
"""Draws the pictures of the rebus game from this folder's code.

Writes assets/rebus/tiles/*.png and tiles.txt (the tile set's 53 pictures
in file order), assets/rebus/about/title.png and logo.png, and the part
pictures of the rebuses, assets/rebus/pictures/*.png. With --sheets DIR it
also writes enlarged contact sheets there for a person to look at.

    /usr/bin/python3 tools/rebusart/rebusart.py [--sheets DIR]
"""

import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import about  # noqa: E402
import output  # noqa: E402
import palette  # noqa: E402
import parts  # noqa: E402
import tilefaces  # noqa: E402
import tilebacks  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
ASSETS = os.path.join(ROOT, "assets", "rebus")


def clearStale(folder, keep):
    """Remove the pictures of a folder that are no longer drawn."""
    for name in os.listdir(folder):
        if name.endswith(".png") and name not in keep:
            os.remove(os.path.join(folder, name))


def writeTiles(folder):
    os.makedirs(folder, exist_ok=True)
    pictures = [("back", tilebacks.back()), ("pressed", tilebacks.pressedBack()),
                ("cursor", tilebacks.cursorBack())]
    pictures += [(f"face{n:02d}-{name}", canvas) for n, (name, canvas) in enumerate(tilefaces.faces())]
    if len(pictures) != 53:
        sys.exit(f"the tile set needs 53 pictures, drew {len(pictures)}")
    images = []
    lines = ["# The tile set in file order: back, pressed back, cursor, faces 0 to 49.",
             "# Drawn by tools/rebusart/rebusart.py; do not edit the pictures by hand."]
    for name, canvas in pictures:
        images.append(output.writePng(canvas, os.path.join(folder, name + ".png")))
        lines.append(name + ".png")
    with open(os.path.join(folder, "tiles.txt"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    clearStale(folder, {name + ".png" for name, _ in pictures})
    return images


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--sheets", help="folder for enlarged contact sheets")
    args = parser.parse_args()

    tiles = writeTiles(os.path.join(ASSETS, "tiles"))
    aboutFolder = os.path.join(ASSETS, "about")
    os.makedirs(aboutFolder, exist_ok=True)
    title = output.writePng(about.title(), os.path.join(aboutFolder, "title.png"))
    logo = output.writePng(about.logo(), os.path.join(aboutFolder, "logo.png"))
    partFolder = os.path.join(ASSETS, "pictures")
    os.makedirs(partFolder, exist_ok=True)
    drawnParts = parts.pictures()
    partImages = [output.writePng(canvas, os.path.join(partFolder, name + ".png"), clearAllowed=True)
                  for name, canvas in drawnParts]
    clearStale(partFolder, {name + ".png" for name, _ in drawnParts})
    print(f"{len(tiles)} tile pictures, the about title and logo, {len(partImages)} part pictures")

    if args.sheets:
        os.makedirs(args.sheets, exist_ok=True)
        output.sheet(tiles[:3], 3, 6, os.path.join(args.sheets, "backs.png"))
        output.sheet(tiles[3:], 10, 4, os.path.join(args.sheets, "faces.png"))
        output.sheet([title, logo], 2, 3, os.path.join(args.sheets, "about.png"))
        output.flowSheet(partImages, 900, 2, os.path.join(args.sheets, "parts.png"), ground=palette.LIGHTGREY)


if __name__ == "__main__":
    main()
