"""The game's 16 start-up colours, by name, as palette indices."""

# 6-bit VGA components, the same table the game loads at start-up.
COLOURS = [
    ("black", (0, 0, 0)),
    ("crimson", (42, 0, 12)),
    ("orange", (63, 20, 12)),
    ("green", (7, 45, 5)),
    ("darkgreen", (0, 24, 4)),
    ("blue", (0, 0, 52)),
    ("lime", (37, 63, 12)),
    ("brown", (21, 10, 1)),
    ("tan", (36, 28, 15)),
    ("lightgrey", (49, 50, 51)),
    ("grey", (30, 30, 31)),
    ("darkgrey", (14, 15, 16)),
    ("sky", (1, 42, 58)),
    ("purple", (16, 0, 40)),
    ("yellow", (62, 60, 1)),
    ("white", (63, 63, 63)),
]

INDEX = {name: i for i, (name, _) in enumerate(COLOURS)}
globals().update({name.upper(): i for name, i in INDEX.items()})

# Part pictures mark their see-through pixels with this index (alpha 0).
CLEAR = 16


def rgb8(i):
    return tuple((v << 2) | (v >> 4) for v in COLOURS[i][1])


def flat(withClear=False):
    """The palette as Pillow's putpalette wants it."""
    entries = [rgb8(i) for i in range(16)] + ([(255, 0, 255)] if withClear else [])
    return [c for rgb in entries for c in rgb]
