"""Hand-drawn pixel pictures kept as text grids.

A grid file starts with a legend that maps one character to a colour
name, then holds named pictures:

    legend
    . clear
    k black
    picture hatRight
    ..kkk..
    .kHHHk.

A picture ends at a blank line. "mirror NEW OLD" makes NEW the
left-right mirror image of OLD. Lines starting with ';' are comments.
"""

import sys

CLEAR = -1


class GridFile:
    def __init__(self, path, palette):
        self.path = path
        self.pictures = {}
        legend = {}
        mode, name, rows = None, None, []

        def finish():
            if name is None:
                return
            if not rows:
                sys.exit(f"{path}: picture {name} is empty")
            width = len(rows[0])
            if any(len(r) != width for r in rows):
                sys.exit(f"{path}: picture {name} has rows of different length")
            self.pictures[name] = rows[:]

        with open(path, encoding="utf-8") as f:
            lines = f.read().splitlines()
        for number, raw in enumerate(lines, 1):
            line = raw.rstrip()
            if line.startswith(";"):
                continue
            words = line.split()
            if mode == "picture":
                if not line:
                    finish()
                    mode, name, rows = None, None, []
                    continue
                if words[0] not in ("picture", "mirror", "legend"):
                    row = []
                    for ch in line.strip():
                        if ch not in legend:
                            sys.exit(f"{path}:{number}: '{ch}' is not in the legend")
                        row.append(legend[ch])
                    rows.append(row)
                    continue
                finish()
                mode, name, rows = None, None, []
            if not words:
                continue
            if words[0] == "legend":
                mode = "legend"
            elif words[0] == "picture" and len(words) == 2:
                mode, name, rows = "picture", words[1], []
            elif words[0] == "mirror" and len(words) == 3:
                if words[2] not in self.pictures:
                    sys.exit(f"{path}:{number}: no picture {words[2]} to mirror")
                self.pictures[words[1]] = [r[::-1] for r in self.pictures[words[2]]]
                mode = None
            elif mode == "legend" and len(words) == 2 and len(words[0]) == 1:
                legend[words[0]] = CLEAR if words[1] == "clear" else palette[words[1]]
            else:
                sys.exit(f"{path}:{number}: cannot read '{line}'")
        if mode == "picture":
            finish()

    def __getitem__(self, name):
        if name not in self.pictures:
            sys.exit(f"{self.path}: no picture named {name}")
        return self.pictures[name]

    def names(self):
        return list(self.pictures)


def size(picture):
    return len(picture[0]), len(picture)


def blit(pixels, picture, x, y, mirror=False):
    """Copy a picture's opaque pixels with its top-left at (x, y)."""
    for dy, row in enumerate(picture):
        for dx, colour in enumerate(row[::-1] if mirror else row):
            if colour != CLEAR:
                pixels[x + dx, y + dy] = colour
